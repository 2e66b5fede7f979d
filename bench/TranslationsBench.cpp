// What the words cost: a lookup as a screen makes one each time it draws a
// line, in English (no catalogue) and in German (a hit, with and without a
// context, and a miss), and reading a whole catalogue as --lang does.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/Catalogue.h"
#include "core/Translations.h"

namespace {

void speak(const std::string& code) {
    Brinmoor::translations().useFolder(BRINMOOR_LOCALE_DIR);
    Brinmoor::translations().use(code);
}

void BM_TranslateEnglish(benchmark::State& state) {
    speak("");
    for (auto _ : state) benchmark::DoNotOptimize(Brinmoor::_("Credits"));
}
BENCHMARK(BM_TranslateEnglish);

void BM_TranslateGermanShort(benchmark::State& state) {
    speak("de");
    for (auto _ : state) benchmark::DoNotOptimize(Brinmoor::_("Credits"));
    speak("");
}
BENCHMARK(BM_TranslateGermanShort);

void BM_TranslateGermanHintInContext(benchmark::State& state) {
    speak("de");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Brinmoor::C_("level hint", "Keep low under the boughs, high over the smoke"));
    speak("");
}
BENCHMARK(BM_TranslateGermanHintInContext);

void BM_TranslateGermanMiss(benchmark::State& state) {
    speak("de");
    for (auto _ : state)
        benchmark::DoNotOptimize(Brinmoor::_("A line no catalogue has, longer than a short string"));
    speak("");
}
BENCHMARK(BM_TranslateGermanMiss);

void BM_ReadGermanCatalogue(benchmark::State& state) {
    std::ifstream in(std::string(BRINMOOR_LOCALE_DIR) + "de/LC_MESSAGES/brinmoor.mo", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        Brinmoor::Catalogue catalogue;
        std::string why;
        benchmark::DoNotOptimize(catalogue.read(bytes, why));
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadGermanCatalogue);

}  // namespace
