#include "platform/ofxXmlSettings.h"

#include <tinyxml2.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/ofUtils.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

namespace {

std::vector<std::string> splitPath(const std::string& tag) {
    std::vector<std::string> steps;
    std::string::size_type start = 0;
    for (;;) {
        const auto colon = tag.find(':', start);
        steps.push_back(tag.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) return steps;
        start = colon + 1;
    }
}

// The which-th child element named `name`; an empty name matches nothing.
const XMLElement* nthChild(const XMLNode* parent, const std::string& name, int which) {
    if (parent == nullptr || name.empty() || which < 0) return nullptr;
    const XMLElement* e = parent->FirstChildElement(name.c_str());
    for (int i = 0; e != nullptr && i < which; ++i) e = e->NextSiblingElement(name.c_str());
    return e;
}

// Position of an element among its parent's child elements, so that a copy
// of the document can find the matching element.
int elementOrdinal(const XMLElement* e) {
    int n = 0;
    for (const XMLElement* s = e->PreviousSiblingElement(); s != nullptr; s = s->PreviousSiblingElement())
        ++n;
    return n;
}

std::vector<int> ordinalPath(const XMLElement* e) {
    std::vector<int> path;
    for (const XMLNode* n = e; n != nullptr && n->ToElement() != nullptr; n = n->Parent()) {
        path.insert(path.begin(), elementOrdinal(n->ToElement()));
    }
    return path;
}

const XMLElement* followOrdinals(const XMLDocument& doc, const std::vector<int>& path) {
    const XMLNode* node = &doc;
    const XMLElement* e = nullptr;
    for (int ordinal : path) {
        e = node->FirstChildElement();
        for (int i = 0; e != nullptr && i < ordinal; ++i) e = e->NextSiblingElement();
        if (e == nullptr) return nullptr;
        node = e;
    }
    return e;
}

bool readWholeFile(const std::string& path, std::string& text) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    // One read of the whole size: a character at a time took a second for
    // a file of tens of megabytes.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    text.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(text.data(), size);
    text.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

// The length of the byte-order mark, blanks and XML declaration that must
// stay in front of everything else.
std::size_t prologLength(const std::string& text) {
    std::size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    at = text.find_first_not_of(" \t\r\n", at);
    if (at == std::string::npos || text.compare(at, 5, "<?xml") != 0) return at == std::string::npos ? 0 : at;
    const std::size_t end = text.find("?>", at);
    return end == std::string::npos ? at : end + 2;
}

// A level file may hold several top-level elements, so the parser sees them
// inside one made-up element. That also closes a gap in TinyXML-2, which
// stops without an error at a stray end tag on the top level and silently
// drops the rest of the file; inside the wrapper it is a mismatch.
const char* const topLevelName = "ofxXmlSettings.top";

bool parseTopLevel(XMLDocument& doc, const std::string& text) {
    // A NUL would end the parser's input early; the wrapper's own end tag
    // would let the file close it.
    if (text.find('\0') != std::string::npos) return false;
    if (text.find(std::string("</") + topLevelName) != std::string::npos) return false;
    const std::size_t prolog = prologLength(text);
    const std::string wrapped =
        text.substr(0, prolog) + "<" + topLevelName + ">" + text.substr(prolog) + "</" + topLevelName + ">";
    if (doc.Parse(wrapped.c_str(), wrapped.size()) != tinyxml2::XML_SUCCESS) return false;
    const XMLElement* top = doc.FirstChildElement(topLevelName);
    if (top == nullptr || top->FirstChildElement() == nullptr) return false;
    // Text and CDATA are not allowed between top-level elements.
    for (const XMLNode* n = top->FirstChild(); n != nullptr; n = n->NextSibling()) {
        if (n->ToText() != nullptr) return false;
    }
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

namespace {
// Hand-written level files put values on lines of their own; collapsing the
// white space around and inside text reads "<TYPE>\n  fire\n</TYPE>" as "fire".
std::unique_ptr<XMLDocument> newDocument() {
    return std::make_unique<XMLDocument>(true, tinyxml2::COLLAPSE_WHITESPACE);
}
}  // namespace

ofxXmlSettings::ofxXmlSettings() : doc(newDocument()) {}

ofxXmlSettings::ofxXmlSettings(const ofxXmlSettings& other) : doc(newDocument()) {
    copyFrom(other);
}

ofxXmlSettings& ofxXmlSettings::operator=(const ofxXmlSettings& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

ofxXmlSettings::~ofxXmlSettings() = default;

void ofxXmlSettings::copyFrom(const ofxXmlSettings& other) {
    lastIndexed = {};
    doc->Clear();
    other.doc->DeepCopy(doc.get());
    stack.clear();
    for (const XMLElement* e : other.stack) {
        const XMLElement* same = followOrdinals(*doc, ordinalPath(e));
        if (same == nullptr) break;
        stack.push_back(same);
    }
}

bool ofxXmlSettings::loadFile(const std::string& path) {
    lastIndexed = {};
    stack.clear();
    doc->Clear();
    std::string text;
    if (readWholeFile(ofToDataPath(path), text) && parseTopLevel(*doc, text)) return true;
    doc->Clear();
    return false;
}

const XMLNode* ofxXmlSettings::current() const {
    if (stack.empty()) return doc->FirstChildElement(topLevelName);
    return stack.back();
}

const XMLElement* ofxXmlSettings::nthHere(const std::string& name, int which) const {
    const XMLNode* parent = current();
    if (which <= 0) return nthChild(parent, name, which);
    const IndexedStep& last = lastIndexed;
    const XMLElement* e = nullptr;
    if (last.element != nullptr && last.parent == parent && last.name == name && which >= last.which - 1 &&
        which <= last.which + 1) {
        e = last.element;
        if (which < last.which) e = e->PreviousSiblingElement(name.c_str());
        if (which > last.which) e = e->NextSiblingElement(name.c_str());
    } else {
        e = nthChild(parent, name, which);
    }
    if (e != nullptr) lastIndexed = {parent, name, which, e};
    return e;
}

const XMLElement* ofxXmlSettings::find(const std::string& tag, int which) const {
    const std::vector<std::string> steps = splitPath(tag);
    const XMLElement* e = nthHere(steps.front(), which);
    for (std::size_t i = 1; e != nullptr && i < steps.size(); ++i) e = nthChild(e, steps[i], 0);
    return e;
}

const char* ofxXmlSettings::findText(const std::string& tag, int which) const {
    const XMLElement* e = find(tag, which);
    if (e == nullptr) return nullptr;
    const XMLNode* first = e->FirstChild();
    if (first == nullptr || first->ToText() == nullptr) return nullptr;
    return first->Value();
}

int ofxXmlSettings::getNumTags(const std::string& tag) const {
    std::vector<std::string> steps = splitPath(tag);
    const std::string last = steps.back();
    const XMLNode* parent = current();
    for (std::size_t i = 0; parent != nullptr && i + 1 < steps.size(); ++i) {
        parent = nthChild(parent, steps[i], 0);
    }
    int count = 0;
    for (const XMLElement* e = nthChild(parent, last, 0); e != nullptr;
         e = e->NextSiblingElement(last.c_str())) {
        ++count;
    }
    return count;
}

bool ofxXmlSettings::pushTag(const std::string& tag, int which) {
    const XMLElement* e = find(tag, which);
    if (e == nullptr) return false;
    stack.push_back(e);
    return true;
}

int ofxXmlSettings::popTag() {
    if (!stack.empty()) stack.pop_back();
    return static_cast<int>(stack.size());
}

int ofxXmlSettings::getValue(const std::string& tag, int defaultValue, int which) const {
    const char* text = findText(tag, which);
    return text == nullptr ? defaultValue : parseInt(text);
}

double ofxXmlSettings::getValue(const std::string& tag, double defaultValue, int which) const {
    const char* text = findText(tag, which);
    return text == nullptr ? defaultValue : parseDouble(text);
}

std::string ofxXmlSettings::getValue(const std::string& tag, const std::string& defaultValue,
                                     int which) const {
    const char* text = findText(tag, which);
    return text == nullptr ? defaultValue : std::string(text);
}

std::string ofxXmlSettings::getValue(const std::string& tag, const char* defaultValue, int which) const {
    return getValue(tag, std::string(defaultValue == nullptr ? "" : defaultValue), which);
}

int ofxXmlSettings::parseInt(const char* text) {
    // strtoll with base 0 gives the prefix rules; a 64-bit result leaves room
    // to see that a value left the 32-bit range and to clamp it.
    const long long value = std::strtoll(text, nullptr, 0);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double ofxXmlSettings::parseDouble(const char* text) {
    // Only the decimal prefix is handed to strtod, which would otherwise also
    // take hexadecimal floats and the words inf and nan.
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    bool digits = false;
    for (; isDigit(*p); ++p) digits = true;
    if (*p == '.') {
        for (++p; isDigit(*p); ++p) digits = true;
    }
    if (!digits) return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (isDigit(*q)) {
            while (isDigit(*q)) ++q;
            p = q;
        }
    }
    const std::string number(start, p);
    return std::strtod(number.c_str(), nullptr);
}
