#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
class XMLNode;
}  // namespace tinyxml2

// Settings read from an XML file, navigated like a folder tree.
//
// A tag such as "TILES:WIDTH" is a path of nested elements below the current
// element. The index `which` picks among same-named elements at the first
// step only; every later step takes the first child of that name. A value is
// the element's first child when that child is text; a missing element, an
// empty one, or one whose first child is not text gives the default.
//
// Integers are read with C-style base detection ("0x40" is 64, "010" is 8),
// leading blanks are skipped, reading stops at the first character that does
// not fit, and text without digits is 0. A number beyond the 32-bit range is
// clamped to INT_MIN or INT_MAX rather than wrapped. Doubles are plain
// decimals ("-1.5e2"): no hexadecimal, "inf" or "nan" spellings, and a
// magnitude beyond the double range reads as an infinity.
//
// Copies are independent: the parsed document is copied, and the copy stands
// on the same element as the original. Reads remember where the last
// indexed element was found, so one object must not be read from two
// threads at once.
class ofxXmlSettings {
public:
    ofxXmlSettings();
    ofxXmlSettings(const ofxXmlSettings& other);
    ofxXmlSettings& operator=(const ofxXmlSettings& other);
    ~ofxXmlSettings();

    // Parses a file relative to the data folder and stands at the top level,
    // which may hold several elements. A missing, unreadable or empty file,
    // or one that is not well-formed XML, gives false and leaves an empty
    // document behind. Prints nothing.
    bool loadFile(const std::string& path);

    // Number of elements named by the last step of `tag` inside the element
    // that the earlier steps lead to.
    int getNumTags(const std::string& tag) const;

    // Makes the element found by `tag` and `which` the current one. False
    // (and nothing changes) when there is no such element.
    bool pushTag(const std::string& tag, int which = 0);
    // Steps back out of the last pushed element; returns how many pushed
    // elements remain. At the top level it does nothing.
    int popTag();
    int getPushLevel() const { return static_cast<int>(stack.size()); }

    int getValue(const std::string& tag, int defaultValue, int which = 0) const;
    double getValue(const std::string& tag, double defaultValue, int which = 0) const;
    std::string getValue(const std::string& tag, const std::string& defaultValue, int which = 0) const;
    std::string getValue(const std::string& tag, const char* defaultValue, int which = 0) const;

    // The number rules on their own, for text that did not come from a file.
    static int parseInt(const char* text);
    static double parseDouble(const char* text);

private:
    const tinyxml2::XMLNode* current() const;
    const tinyxml2::XMLElement* find(const std::string& tag, int which) const;
    const tinyxml2::XMLElement* nthHere(const std::string& name, int which) const;
    const char* findText(const std::string& tag, int which) const;
    void copyFrom(const ofxXmlSettings& other);

    // Never null.
    std::unique_ptr<tinyxml2::XMLDocument> doc;
    // Pushed elements, innermost last; they point into `doc`.
    std::vector<const tinyxml2::XMLElement*> stack;
    // The last element found by an index above 0, which points into `doc`
    // too. Readers walk lists by index, one after another: starting from
    // the neighbour keeps a walk over n elements from taking n * n steps.
    struct IndexedStep {
        const tinyxml2::XMLNode* parent = nullptr;
        std::string name;
        int which = 0;
        const tinyxml2::XMLElement* element = nullptr;
    };
    mutable IndexedStep lastIndexed;
};
