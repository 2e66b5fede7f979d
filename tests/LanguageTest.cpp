// Which language the game speaks: the environment's order on the desktop,
// the browser's list, --lang, and the catalogues found for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "MoFile.h"
#include "TestData.h"
#include "core/Language.h"
#include "core/Translations.h"

namespace Language = Brinmoor::Language;
using Brinmoor::Translations;

namespace {

using Environment = std::map<std::string, std::string>;

std::vector<std::string> fromEnvironment(const Environment& environment) {
    return Language::fromEnvironment([&](const std::string& name) {
        const auto found = environment.find(name);
        return found == environment.end() ? std::string() : found->second;
    });
}

// What the game would speak with catalogues for de, fr, es and pt_BR.
std::string chosen(const std::vector<std::string>& wanted) {
    return Language::choose(wanted, [](const std::string& code) {
        return code == "de" || code == "fr" || code == "es" || code == "pt_BR";
    });
}

}  // namespace

TEST(Language, TheEnvironmentAsksInTheOrderLanguageLcAllLcMessagesLang) {
    const struct {
        Environment environment;
        const char* speaks;
    } cases[] = {
        {{}, ""},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "fr_CA.UTF-8"}}, "fr"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "es"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}, "fr"},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LANGUAGE", "es:de"}}, "es"},
        // The colon list in turn: what has no catalogue is passed over.
        {{{"LANGUAGE", "sv:nl:de:fr"}}, "de"},
        {{{"LANGUAGE", "pt_BR:de"}}, "pt_BR"},
        {{{"LANGUAGE", "pt_PT:de"}}, "de"},
        {{{"LANGUAGE", "::fr::"}}, "fr"},
        // Nothing in the list has a catalogue: the locale still counts.
        {{{"LANGUAGE", "sv"}, {"LANG", "es_MX.UTF-8"}}, "es"},
        // English, asked for anywhere before a catalogue, is English.
        {{{"LANGUAGE", "en_GB:de"}}, ""},
        {{{"LANGUAGE", "en"}, {"LANG", "de_DE.UTF-8"}}, ""},
        {{{"LANG", "en_US.UTF-8"}}, ""},
        // C and POSIX are English; LANGUAGE still counts beside them.
        {{{"LANG", "C.UTF-8"}}, ""},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, ""},
        {{{"LANGUAGE", "C:de"}}, ""},
        {{{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, "de"},
        // Codesets and modifiers say nothing about the words.
        {{{"LANG", "de_DE@euro"}}, "de"},
        {{{"LC_MESSAGES", "fr_FR.ISO-8859-1"}}, "fr"},
        // An empty variable is an unset one.
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "es_ES.UTF-8"}}, "es"},
        // What is not a plain code is passed over, and never names a file.
        {{{"LANGUAGE", "../../../tmp/x:fr"}}, "fr"},
        {{{"LANG", "/etc/passwd"}}, ""},
    };
    for (const auto& c : cases) {
        std::string said;
        for (const auto& [name, value] : c.environment) said += name + "=" + value + " ";
        EXPECT_EQ(c.speaks, chosen(fromEnvironment(c.environment))) << said;
    }
}

TEST(Language, TheBrowsersListIsTakenBestFirst) {
    const struct {
        std::vector<std::string> languages;
        const char* speaks;
    } cases[] = {
        {{}, ""},
        {{"de-DE", "en-US"}, "de"},
        {{"en-US", "de-DE"}, ""},
        {{"fr-CH", "fr", "en"}, "fr"},
        {{"nl", "sv-SE", "es-419"}, "es"},
        {{"pt-BR"}, "pt_BR"},
        {{"zh-Hant-TW", "es"}, "es"},
        {{"DE"}, "de"},
        {{"x-klingon", "<script>", "fr"}, "fr"},
    };
    for (const auto& c : cases) {
        std::string said;
        for (const std::string& tag : c.languages) said += tag + " ";
        EXPECT_EQ(c.speaks, chosen(Language::fromBrowser(c.languages))) << said;
    }
}

TEST(Language, NamesBecomePlainCodesOrNothing) {
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"de", "de"},
        {"de_DE.UTF-8@euro", "de_DE"},
        {"de-de", "de_DE"},
        {"fr_FR", "fr_FR"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"es-419", "es_419"},
        {"zh-Hant-TW", "zh_TW"},
        {"../de", "?"},
        {"de/..", "?"},
        {"", "?"},
        {"d", "?"},
        {"deutsch", "?"},
        {"de_D E", "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.code, Language::normalised(c.name)) << c.name;
}

namespace {

// A locale folder with catalogues for de (and de_AT's own) and one damaged es.
class TranslationsFolder : public testing::Test {
protected:
    void SetUp() override {
        write("de",
              moFile(testdata::utf8Header(),
                     {{"Back",
                       "Zur\xc3\xbc"
                       "ck"},
                      {"level title\x04"
                       "Duskwood",
                       "D\xc3\xa4mmerwald"},
                      {std::string("%d star\0%d stars", 16), std::string("%d Stern\0%d Sterne", 18)},
                      {"Quote", "\xe2\x80\x9eSchnee\xe2\x80\x9c \xe2\x80\x93 \xe2\x80\xa6 \xe2\x9d\x84"}}));
        write("de_AT", moFile(testdata::utf8Header(), {{"Back", "Retour nach Wien"}}));
        write("es", "not a catalogue at all, but long enough to be read");
        translations.useFolder(folder.path() + "/locale");
    }
    void write(const std::string& code, const std::string& bytes) {
        std::ofstream(folder.file("locale/" + code + "/LC_MESSAGES/brinmoor.mo"), std::ios::binary) << bytes;
    }
    static std::string moFile(const char* header, std::vector<testdata::MoMessage> messages) {
        return testdata::moFile(header, std::move(messages));
    }
    std::string said(const std::function<void()>& what) {
        testing::internal::CaptureStdout();
        what();
        return testing::internal::GetCapturedStdout();
    }

    testdata::TempDataDir folder;
    Translations translations;
};

}  // namespace

TEST_F(TranslationsFolder, ALanguageSpeaksItsCatalogueInTheFontsEncodingAndEnglishElsewhere) {
    EXPECT_EQ("", said([&] { EXPECT_TRUE(translations.use("de")); }));
    EXPECT_EQ("de", translations.language());
    EXPECT_STREQ(
        "Zur\xfc"
        "ck",
        translations.text(nullptr, "Back"));
    EXPECT_STREQ("D\xe4mmerwald", translations.text("level title", "Duskwood"));
    EXPECT_STREQ("Exit", translations.text(nullptr, "Exit"));
    EXPECT_STREQ("Duskwood", translations.text(nullptr, "Duskwood"));
    EXPECT_STREQ("%d Stern", translations.plural(nullptr, "%d star", "%d stars", 1));
    EXPECT_STREQ("%d Sterne", translations.plural(nullptr, "%d star", "%d stars", 0));
    EXPECT_STREQ("%d levels", translations.plural(nullptr, "%d level", "%d levels", 2));
    // Typographic marks become plain ones; a letter beyond Latin-1 a '?'.
    EXPECT_STREQ("\"Schnee\" - ... ?", translations.text(nullptr, "Quote"));

    // A region's own catalogue, else its language's.
    EXPECT_TRUE(translations.use("de_AT"));
    EXPECT_STREQ("Retour nach Wien", translations.text(nullptr, "Back"));
    EXPECT_TRUE(translations.use("de_CH.UTF-8"));
    EXPECT_EQ("de", translations.language());
    EXPECT_STREQ(
        "Zur\xfc"
        "ck",
        translations.text(nullptr, "Back"));

    for (const char* english : {"", "en", "C", "en_GB"}) {
        EXPECT_EQ("", said([&] { EXPECT_TRUE(translations.use(english)); })) << english;
        EXPECT_EQ("", translations.language());
        EXPECT_STREQ("Back", translations.text(nullptr, "Back"));
        EXPECT_STREQ("%d stars", translations.plural(nullptr, "%d star", "%d stars", 2));
    }
}

TEST_F(TranslationsFolder, AMissingDamagedOrUnsafeLanguageSaysSoOnceAndSpeaksEnglish) {
    for (const char* code : {"es", "sv", "../locale/de", "de/../de", "d e"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(translations.use("de"));
        const std::string line = said([&] { EXPECT_FALSE(translations.use(code)); });
        EXPECT_EQ(1, std::count(line.begin(), line.end(), '\n')) << line;
        EXPECT_NE(std::string::npos, line.find("English")) << line;
        EXPECT_EQ("", translations.language());
        EXPECT_STREQ("Back", translations.text(nullptr, "Back"));
    }
    // The system's wishes pass quietly over what is not there.
    EXPECT_EQ("", said([&] { translations.useFirstOf({"sv", "?", "de"}); }));
    EXPECT_EQ("de", translations.language());
    EXPECT_EQ("", said([&] { translations.useFirstOf({"sv"}); }));
    EXPECT_EQ("", translations.language());
}

TEST(Translations, TheFontsEncodingKeepsLatin1AndMarksTheRest) {
    const struct {
        const char* utf8;
        const char* font;
    } cases[] = {
        {"Stra\xc3\x9f"
         "e \xc3\xa0 l'\xc3\xa9t\xc3\xa9, \xc2\xbf"
         "a\xc3\xb1o?",
         "Stra\xdf"
         "e \xe0 l'\xe9t\xe9, \xbf"
         "a\xf1o?"},
        {"l\xe2\x80\x99"
         "hiver",
         "l'hiver"},
        {"\xc5\x93uvre", "?uvre"},    // oe ligature, beyond Latin-1
        {"\xc3", "?"},                // cut short
        {"\xc0\xaf", "??"},           // overlong
        {"\xed\xa0\x80", "???"},      // a surrogate
        {"\xf0\x9f\x8e\xbf!", "?!"},  // beyond the fonts
        {"a\xe2\x80\xaf"
         "b",
         "a\xa0"
         "b"},  // narrow no-break space, as French puts before ':'
    };
    for (const auto& c : cases) EXPECT_EQ(c.font, Brinmoor::toFontEncoding(c.utf8)) << c.utf8;
}

// A translated line with its numbers and names put in, in the order the
// language puts them; what has no value stays as it is.
TEST(Translations, FillInPutsValuesWhereTheLineAsks) {
    const struct {
        const char* pattern;
        std::vector<std::string> values;
        const char* filled;
    } cases[] = {
        {"Score: %d", {"1400"}, "Score: 1400"},
        {"%s or %s", {"Esc", "P"}, "Esc or P"},
        {"%2$s, dann %1$s", {"eins", "zwei"}, "zwei, dann eins"},
        {"Assisted: %d %% speed", {"80"}, "Assisted: 80 % speed"},
        {"%1$s: %2$d, %1$s", {"a", "b"}, "a: b, a"},
        {"%s and %s", {"only"}, "only and %s"},
        {"%3$s", {"a"}, "%3$s"},
        {"%0$s %x 100%", {"a"}, "%0$s %x 100%"},
        {"", {"a"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.filled, Brinmoor::fillIn(c.pattern, c.values)) << c.pattern;
    EXPECT_EQ("", Brinmoor::fillIn(nullptr, {}));
}
