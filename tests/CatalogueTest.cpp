// The compiled-catalogue reader and the plural rules it carries: what a
// good catalogue gives, and that a damaged or hostile one gives English and
// one line, never a fault.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoFile.h"
#include "core/Catalogue.h"
#include "core/PluralRule.h"

using Brinmoor::Catalogue;
using Brinmoor::PluralRule;
using testdata::moFile;
using testdata::MoMessage;

namespace {

// The key of a plural message in a compiled catalogue: both English forms with a zero byte between
// them. The byte is added as a counted string because a "\0" literal would convert to an empty
// one.
std::string plural(const std::string& one, const std::string& many) {
    return one + std::string(1, '\0') + many;
}

// A failed read is recorded but doesn't stop the caller, as gtest's ASSERT macros can't be used in
// a function that returns a value.
Catalogue readOrFail(const std::string& bytes) {
    Catalogue catalogue;
    std::string why;
    EXPECT_TRUE(catalogue.read(bytes, why)) << why;
    return catalogue;
}

}  // namespace

TEST(Catalogue, FindsMessagesByIdAndContextInEitherByteOrder) {
    // A context stands before its id with the byte 4 between them. The literals are split where a
    // hex escape is followed by a letter such as c, B or D, which would otherwise be read as
    // another digit of the escape.
    const std::vector<MoMessage> messages = {
        {"Back",
         "Zur\xc3\xbc"
         "ck"},
        {"menu\x04"
         "Back",
         "Zur\xc3\xbc"
         "ck zum Men\xc3\xbc"},
        {"level title\x04"
         "Duskwood",
         "D\xc3\xa4mmerwald"},
        {"Untranslated", ""},
    };
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const Catalogue c = readOrFail(moFile(testdata::utf8Header(), messages, bigEndian));
        ASSERT_NE(nullptr, c.find("", "Back"));
        EXPECT_EQ(
            "Zur\xc3\xbc"
            "ck",
            *c.find("", "Back"));
        ASSERT_NE(nullptr, c.find("menu", "Back"));
        EXPECT_EQ(
            "Zur\xc3\xbc"
            "ck zum Men\xc3\xbc",
            *c.find("menu", "Back"));
        ASSERT_NE(nullptr, c.find("level title", "Duskwood"));
        EXPECT_EQ("D\xc3\xa4mmerwald", *c.find("level title", "Duskwood"));
        // Not in the context asked, not at all, or with an empty translation.
        EXPECT_EQ(nullptr, c.find("", "Duskwood"));
        // The same id exists without a context and under "menu", yet an unknown context must not
        // fall back to either of them.
        EXPECT_EQ(nullptr, c.find("other", "Back"));
        EXPECT_EQ(nullptr, c.find("", "Untranslated"));
        EXPECT_EQ("UTF-8", c.charset());
    }
}

TEST(Catalogue, PluralsFollowTheCataloguesOwnRule) {
    // Polish: one, few (2-4 but 12-14), many.
    const std::string header =
        "Content-Type: text/plain; charset=UTF-8\n"
        "Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : "
        "2);\n";
    // The lengths are spelled out because the strings hold zero bytes, at which a plain conversion
    // would stop: three forms of 11 bytes and two separators make 35. The 11 bytes of the second
    // message are one form of 9 and two separators, leaving forms 1 and 2 empty.
    const Catalogue c = readOrFail(moFile(
        header, {{plural("%d star", "%d stars"), std::string("%d gwiazdka\0%d gwiazdki\0%d gwiazdek", 35)},
                 {plural("%d level", "%d levels"), std::string("%d poziom\0\0", 11)}}));
    const struct {
        unsigned long n;
        const char* form;
    } stars[] = {{1, "%d gwiazdka"},  {2, "%d gwiazdki"},  {4, "%d gwiazdki"}, {5, "%d gwiazdek"},
                 {12, "%d gwiazdek"}, {22, "%d gwiazdki"}, {0, "%d gwiazdek"}, {112, "%d gwiazdek"}};
    for (const auto& s : stars) {
        // The lookup takes the singular id alone, though the stored key holds both forms. For 22
        // the rule gives form 1, as 22 % 10 is 2 and 22 % 100 is at least 20; for 112 the
        // remainder 12 falls in the excepted range and gives form 2.
        const std::string* form = c.findPlural("", "%d star", s.n);
        ASSERT_NE(nullptr, form) << s.n;
        EXPECT_EQ(s.form, *form) << s.n;
    }
    // A form left empty is no translation: the caller falls back to English.
    EXPECT_NE(nullptr, c.findPlural("", "%d level", 1));
    // A count of 3 selects form 1, which is empty here, while the count of 1 above found form 0.
    EXPECT_EQ(nullptr, c.findPlural("", "%d level", 3));
    EXPECT_EQ(nullptr, c.findPlural("", "%d other", 3));
}

// In the arithmetic row, n = 0 makes n - 1 wrap to the largest value, so the negation is 0 and (0
// * 3 / 2 + 1) % 3 = 1 picks form 1. For n = 5 the integer division gives 15 / 2 = 7, and 8 % 3 =
// 2 picks form 2.
TEST(PluralRule, GivesEachLanguagesFormsForTheirCounts) {
    const struct {
        const char* language;
        const char* rule;
        std::vector<unsigned long> forms;  // for n = 0, 1, 2, 3, 5, 11, 12, 21, 22, 101, 111, 1000000
    } rules[] = {
        {"de/es", "nplurals=2; plural=(n != 1);", {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"fr", "nplurals=2; plural=(n > 1);", {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"pl",
         "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {2, 0, 1, 1, 2, 2, 2, 2, 1, 2, 2, 2}},
        {"ar",
         "nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5;",
         {0, 1, 2, 3, 3, 4, 4, 4, 4, 5, 4, 5}},
        {"ru",
         "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : "
         "2);",
         {2, 0, 1, 1, 2, 2, 2, 0, 1, 0, 2, 2}},
        {"ja", "nplurals=1; plural=0;", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Unsigned arithmetic as in the C library: 0 - 1 wraps, ! negates.
        {"arithmetic",
         "nplurals=3; plural=!(n - 1) ? 0 : (n * 3 / 2 + 1) % 3 <= 1 ? 1 : 2;",
         {1, 0, 1, 2, 2, 2, 1, 2, 1, 2, 2, 1}},
    };
    // Lines up by index with every forms list above. A count added here needs an entry in each
    // list, because the loop below indexes them unchecked.
    const unsigned long counts[] = {0, 1, 2, 3, 5, 11, 12, 21, 22, 101, 111, 1000000};
    for (const auto& r : rules) {
        SCOPED_TRACE(r.language);
        PluralRule rule;
        std::string why;
        ASSERT_TRUE(rule.parse(r.rule, why)) << why;
        for (std::size_t i = 0; i < std::size(counts); ++i)
            EXPECT_EQ(r.forms[i], rule.formFor(counts[i])) << "n = " << counts[i];
    }
}

TEST(PluralRule, RefusesMalformedAndHostileRulesAndNeverFaultsOnAGoodOne) {
    // These nested, chained and negated rules, like the one padded with 2000 spaces, are valid C
    // expressions, so it is their size that gets them refused.
    const std::string deep =
        "nplurals=2; plural=" + std::string(500, '(') + "n" + std::string(500, ')') + ";";
    std::string chain = "nplurals=2; plural=n";
    for (int i = 0; i < 200; ++i) chain += "+n";
    const std::string manyNots = "nplurals=2; plural=" + std::string(300, '!') + "n;";
    const std::string refused[] = {
        "",
        "nplurals=2;",
        "plural=n != 1;",
        "nplurals=0; plural=0;",
        "nplurals=99; plural=n;",
        "nplurals=x; plural=n;",
        "nplurals=2; plural=(n != 1;",
        "nplurals=2; plural=n != 1);",
        "nplurals=2; plural=n ? 1;",
        "nplurals=2; plural=n = 1;",
        "nplurals=2; plural=n & 1;",
        "nplurals=2; plural=-n;",
        "nplurals=2; plural=m != 1;",
        "nplurals=2; plural=99999999999999999999999;",
        "nplurals=2; plural=;",
        deep,
        chain + ";",
        manyNots,
        "nplurals=2; plural=" + std::string(2000, ' ') + "n;",
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text.substr(0, 60));
        PluralRule rule;
        std::string why;
        EXPECT_FALSE(rule.parse(text, why));
        EXPECT_FALSE(why.empty());
        // Refused, the rule stays English's.
        EXPECT_EQ(2u, rule.forms());
        EXPECT_EQ(0u, rule.formFor(1));
        EXPECT_EQ(1u, rule.formFor(2));
    }
    // Well-formed but out of bounds when evaluated: the first form.
    const struct {
        // These parse, since the trouble shows only once a count is put in: a division by zero, 5
        // % (5 - 5), an index of 7 where there are two forms, and 0 - 1 wrapping far past three.
        const char* rule;
        unsigned long n;
    } firstForm[] = {{"nplurals=2; plural=n / 0;", 5},
                     {"nplurals=2; plural=n % (n - n);", 5},
                     {"nplurals=2; plural=n;", 7},
                     {"nplurals=3; plural=n - 1;", 0}};
    for (const auto& f : firstForm) {
        PluralRule rule;
        std::string why;
        ASSERT_TRUE(rule.parse(f.rule, why)) << f.rule << ": " << why;
        EXPECT_EQ(0u, rule.formFor(f.n)) << f.rule;
    }
}

TEST(Catalogue, ADamagedOrHostileFileIsRefusedWholeWithAReason) {
    const std::string good = moFile(testdata::utf8Header(), {{"Back",
                                                              "Zur\xc3\xbc"
                                                              "ck"}});
    // Changes one 32-bit word in a copy of the good file, so each case differs from a readable
    // catalogue in a single place.
    auto damaged = [&](std::size_t at, std::uint32_t value) {
        std::string bytes = good;
        testdata::putWord(bytes, at, value, false);
        return bytes;
    };
    // The offsets follow the compiled format: a header of seven words, 28 bytes, with the revision
    // at 4, the message count at 8 and the id table's position at 12. The table begins at 28 here,
    // each entry a length and then an offset, so 28 + 4 is the first id's offset and 28 + 8 the
    // second id's length. The XML text is longer than 28 bytes, so it isn't refused merely for
    // being short.
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"empty", ""},
        {"too short for its header", good.substr(0, 20)},
        {"not a catalogue", "<?xml version=\"1.0\"?><LEVEL></LEVEL>......"},
        {"a newer format revision", damaged(4, 2u << 16)},
        {"more messages than bytes", damaged(8, 0xffffffffu)},
        {"a table beyond the end", damaged(12, 0xfffffff0u)},
        {"a string beyond the end", damaged(28 + 4, 0xfffffff0u)},
        {"a length beyond the end", damaged(28 + 8, 0x7fffffffu)},
        {"cut short", good.substr(0, good.size() - 12)},
        {"another charset", moFile("Content-Type: text/plain; charset=KOI8-R\n", {{"Back", "x"}})},
        {"a broken plural rule",
         moFile("Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n;\n",
                {{"Back", "x"}})},
        {"too large", std::string(Catalogue::largestFile + 1, '\0')},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        Catalogue catalogue;
        // A catalogue read before keeps nothing of it.
        std::string why;
        // Reading the good file first gives the catalogue something to lose; a reader that simply
        // returned on an error would leave "Back" to be found below.
        ASSERT_TRUE(catalogue.read(good, why));
        EXPECT_FALSE(catalogue.read(f.bytes, why));
        EXPECT_FALSE(why.empty());
        // The reason has to fit on one line, so it may not contain a line break.
        EXPECT_EQ(std::string::npos, why.find('\n')) << why;
        EXPECT_TRUE(catalogue.empty());
        EXPECT_EQ(nullptr, catalogue.find("", "Back"));
    }
}
