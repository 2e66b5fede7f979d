/*
 * Pins down how settings files are read: which files load at all, how tag paths and indexes pick
 * an element, and how text turns into numbers. Most tests write a document into a temporary data
 * folder, load it, enter an element with pushTag() and query from there, since lookups see only
 * the children of the element entered last. Failed lookups are told from real values by passing a
 * default that the document does not contain.
 */
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestData.h"
#include "platform/ofxXmlSettings.h"

namespace {

// Each element stands for one lookup case. A and B repeat so that indexes matter, and the line
// breaks and inner spaces in LINES are part of the test, so do not reformat this text.
const char* const lookupDocument = R"(<ROOT>
  <A>1</A>
  <A>2</A>
  <B><C>7</C><C>8</C></B>
  <B><C>9</C></B>
  <EMPTY></EMPTY>
  <ELEMENTFIRST><X>1</X>4</ELEMENTFIRST>
  <COMMENTFIRST><!-- note -->5</COMMENTFIRST>
  <SPACED>  3  </SPACED>
  <LINES>
    fire   pit
  </LINES>
</ROOT>)";

TEST(XmlSettings, ColonPathsIndexTheFirstStepAndTakeTheFirstChildAfter) {
    testdata::TempDataDir data;
    data.writeText("doc.xml", lookupDocument);
    ofxXmlSettings xml;
    ASSERT_TRUE(xml.loadFile("doc.xml"));
    ASSERT_TRUE(xml.pushTag("ROOT"));

    struct Case {
        const char* tag;
        int which;
        int expected;
    };
    const Case cases[] = {
        {"A", 0, 1},
        {"A", 1, 2},
        {"A", 2, -1},   // no third A
        {"A", -1, -1},  // negative index finds nothing
        {"B:C", 0, 7},  // first B, first C
        {"B:C", 1, 9},  // the index picks the second B; C is still its first
        {"B:D", 0, -1},
        {"EMPTY", 0, -1},
        {"ELEMENTFIRST", 0, -1},  // first child is an element, not text
        {"COMMENTFIRST", 0, -1},  // first child is a comment
        {"SPACED", 0, 3},
        {"MISSING", 0, -1},
        {"", 0, -1},
        {"B:", 0, -1},
    };
    for (const Case& c : cases) {
        // No element holds -1, so getting it back means that nothing usable was found.
        EXPECT_EQ(c.expected, xml.getValue(c.tag, -1, c.which)) << c.tag << " #" << c.which;
    }
    // Text is read as hand-written files mean it: trimmed, inner runs of
    // white space collapsed to one space.
    EXPECT_EQ("3", xml.getValue("SPACED", "none"));
    // The text begins and ends with a line break and has three spaces inside; all of that shrinks
    // to "fire pit".
    EXPECT_EQ("fire pit", xml.getValue("LINES", "none"));
    EXPECT_EQ("none", xml.getValue("EMPTY", "none"));
    EXPECT_DOUBLE_EQ(2.5, xml.getValue("MISSING", 2.5));
}

TEST(XmlSettings, IntegersDetectTheirBaseStopAtTheFirstMisfitAndClampToThirtyTwoBits) {
    struct Case {
        const char* text;
        int expected;
    };
    // The prefix picks the base: "010" is octal 8 and "0x40" is 64. Reading stops at the first
    // character that does not fit, so "08" keeps only its 0, and text with no number at the start
    // gives 0. Values out of range stick at the nearest limit: 0xFFFFFFFF is 4294967295, above
    // INT_MAX.
    const Case cases[] = {
        {"42", 42},
        {"010", 8},
        {"0x40", 64},
        {"0X1f", 31},
        {"-0x10", -16},
        {"08", 0},  // octal stops at the 8
        {"0x", 0},
        {" \n\t 7", 7},
        {"+3", 3},
        {"-5", -5},
        {"12abc", 12},
        {"3.9", 3},
        {"abc", 0},
        {"- 4", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"0xFFFFFFFF", INT_MAX},  // no wrap to -1
    };
    std::string doc = "<R>";
    // The texts go into one document in table order, so the Nth tag belongs to the Nth case. The
    // count check further down guards that pairing.
    for (const Case& c : cases) doc += std::string("<N>") + c.text + "</N>";
    doc += "</R>";
    testdata::TempDataDir data;
    data.writeText("numbers.xml", doc);
    ofxXmlSettings xml;
    ASSERT_TRUE(xml.loadFile("numbers.xml"));
    ASSERT_TRUE(xml.pushTag("R"));
    ASSERT_EQ(static_cast<int>(std::size(cases)), xml.getNumTags("N"));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        // The default -999 shows up only if the tag is not found; text that is not a number gives
        // 0 instead.
        EXPECT_EQ(cases[i].expected, xml.getValue("N", -999, i)) << '"' << cases[i].text << '"';
    }
}

TEST(XmlSettings, DoublesReadOnlyAPlainDecimalPrefix) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double expected;
    };
    // Unlike the integers, there is no base detection: "010" is ten and "0x10" stops after its 0.
    // An exponent without digits is dropped, so "7e+" is 7, while "-2.5e1x" reads as -25 and
    // ignores the x. Infinity comes only from overflow, not from the word.
    const Case cases[] = {
        {"12.5", 12.5}, {"  -2.5e1x", -25.0}, {".5", 0.5},   {"7e", 7.0},  {"7e+", 7.0}, {"1E2", 100.0},
        {"abc", 0.0},   {"0x10", 0.0},        {"inf", 0.0},  {"nan", 0.0}, {".", 0.0},   {"-", 0.0},
        {"1e999", inf}, {"-1e999", -inf},     {"010", 10.0}, {"3,5", 3.0},
    };
    // Calls the parser directly, so no file is needed.
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, ofxXmlSettings::parseDouble(c.text)) << '"' << c.text << '"';
    }
}

TEST(XmlSettings, CountingAndEnteringElements) {
    testdata::TempDataDir data;
    data.writeText("doc.xml", lookupDocument);
    ofxXmlSettings xml;
    ASSERT_TRUE(xml.loadFile("doc.xml"));
    EXPECT_EQ(1, xml.getNumTags("ROOT"));
    EXPECT_EQ(0, xml.getNumTags("A"));  // only the top level is visible before entering

    // There is only one ROOT, so index 1 fails, and a failed push must leave the level where it
    // was.
    EXPECT_FALSE(xml.pushTag("ROOT", 1));
    EXPECT_EQ(0, xml.getPushLevel());
    ASSERT_TRUE(xml.pushTag("ROOT"));
    EXPECT_EQ(2, xml.getNumTags("A"));
    EXPECT_EQ(2, xml.getNumTags("B"));
    // The document holds three C elements under B, but only 7 and 8 are in the first one.
    EXPECT_EQ(2, xml.getNumTags("B:C"));  // inside the first B
    EXPECT_EQ(0, xml.getNumTags("Q"));
    EXPECT_EQ(0, xml.getNumTags("Q:C"));

    ASSERT_TRUE(xml.pushTag("B", 1));
    EXPECT_EQ(9, xml.getValue("C", 0));
    // popTag() returns the level it ends on: from 2 to 1, then 0, and it stays at 0.
    EXPECT_EQ(1, xml.popTag());
    EXPECT_EQ(0, xml.popTag());
    EXPECT_EQ(0, xml.popTag());  // popping at the top level changes nothing
    EXPECT_EQ(1, xml.getNumTags("ROOT"));
}

// Gives well-formed text with no content, such as <A><A></A></A> for 2, so a refusal can only be
// about its depth.
std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<A>";
    for (int i = 0; i < depth; ++i) text += "</A>";
    return text;
}

TEST(XmlSettings, FilesThatAreNotWellFormedFailAndLeaveNothingBehind) {
    testdata::TempDataDir data;
    data.writeText("good.xml", "<A>1</A><A>2</A>");
    // The nul case passes its length, 10, because the string would otherwise end at the zero byte:
    // eight characters of valid XML, the zero, then one stray bracket.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"empty.xml", ""},
        {"blank.xml", "  \n"},
        {"comment-only.xml", "<!-- nothing -->"},
        {"crossed.xml", "<A><B></A></B>"},
        {"unclosed.xml", "<A>1"},
        {"stray-end-tag.xml", "<A>1</A></B><A>2</A>"},  // must not load as a single A
        {"top-level-text.xml", "<A>1</A>text"},
        {"top-level-cdata.xml", "<A>1</A><![CDATA[x]]>"},
        {"late-declaration.xml", "<A>1</A><?xml version=\"1.0\"?>"},
        {"nul.xml", std::string("<A>1</A>\0<", 10)},
        {"junk.xml", "\x01\xff<<"},
        {"deep.xml", std::string(2000, '<')},
        {"too-deep.xml", nested(200)},
        {"far-too-deep.xml", nested(10000)},  // deep enough to overflow a recursive parser's stack
    };
    for (const auto& [name, content] : bad) data.writeText(name, content);

    for (const auto& [name, content] : bad) {
        ofxXmlSettings xml;
        // A good document is loaded and entered first, so the checks after the failed load prove
        // that both the old content and the old position are gone.
        ASSERT_TRUE(xml.loadFile("good.xml"));
        ASSERT_TRUE(xml.pushTag("A"));
        EXPECT_FALSE(xml.loadFile(name)) << name;
        EXPECT_EQ(0, xml.getPushLevel()) << name;
        EXPECT_EQ(0, xml.getNumTags("A")) << name;
    }
    ofxXmlSettings xml;
    EXPECT_FALSE(xml.loadFile("absent.xml"));
    EXPECT_FALSE(xml.loadFile(""));                       // the data folder itself
    EXPECT_TRUE(xml.loadFile(data.path() + "good.xml"));  // absolute paths are taken as they are
    EXPECT_EQ(2, xml.getNumTags("A"));
}

TEST(XmlSettings, WellFormedFilesMayCarryAPrologAndSeveralTopLevelElements) {
    struct Case {
        std::string content;
        int count;
        int firstValue;
    };
    // The third file mixes a declaration, a document type and comments with its elements, and none
    // of them count as tags. In the nested case only the outermost A is at the top level, and its
    // first child is an element, so the value falls back to -1. Depth 50 has to load while 200, in
    // the test above, must not.
    const Case cases[] = {
        {"<A>1</A><A>2</A><B/>", 2, 1},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<A>3</A>", 1, 3},
        {"  <?xml version=\"1.0\"?><!DOCTYPE A><!-- c --><A>4</A>\n<!-- d -->\n<A>5</A>\n", 2, 4},
        {nested(50), 1, -1},
    };
    testdata::TempDataDir data;
    for (const Case& c : cases) {
        // One file name is overwritten in each round, read by a new object each time.
        data.writeText("doc.xml", c.content);
        ofxXmlSettings xml;
        ASSERT_TRUE(xml.loadFile("doc.xml")) << c.content;
        EXPECT_EQ(c.count, xml.getNumTags("A")) << c.content;
        EXPECT_EQ(c.firstValue, xml.getValue("A", -1)) << c.content;
    }
}

TEST(XmlSettings, CopiesOwnTheirDocumentAndStandOnTheSameElement) {
    testdata::TempDataDir data;
    data.writeText("doc.xml", lookupDocument);
    data.writeText("other.xml", "<ROOT><A>100</A></ROOT>");
    // Held by pointer so that the original can be destroyed while its copies are still in use.
    auto original = std::make_unique<ofxXmlSettings>();
    ASSERT_TRUE(original->loadFile("doc.xml"));
    ASSERT_TRUE(original->pushTag("ROOT"));
    ASSERT_TRUE(original->pushTag("B", 1));

    // Both the copy constructor and the assignment are covered, each taken while the original
    // stands two levels deep, in the second B.
    ofxXmlSettings copied(*original);
    ofxXmlSettings assigned;
    assigned = *original;
    // First replaces the original's document, then destroys it; a copy that shared either would no
    // longer find the 9.
    ASSERT_TRUE(original->loadFile("other.xml"));
    original.reset();

    for (const ofxXmlSettings* xml : {&copied, &assigned}) {
        EXPECT_EQ(2, xml->getPushLevel());
        EXPECT_EQ(9, xml->getValue("C", 0));
    }
    // Only this copy steps back to ROOT, where the second A is 2; the other still stands in B, so
    // positions are separate too.
    copied.popTag();
    EXPECT_EQ(2, copied.getValue("A", 0, 1));
    EXPECT_EQ(9, assigned.getValue("C", 0));
}

}  // namespace
