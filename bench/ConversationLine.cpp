// A conversation line of 70 Persian letters in a dialogue box: laying it out once (screen shape, line
// length, breaking) and, every frame of its typing, the visible part shaped line by line. The goal is
// under 0.05 ms for a frame that does both; the per-frame part alone runs for every typed frame.
#include <benchmark/benchmark.h>

#include <string>

#include "story/ConversationVision.h"
#include "text/Utf.h"

namespace {

using Conversation::ConversationVision;

// 70 letters and blanks, in reading order.
const std::u16string Line = Utf8ToUtf16("بالاخره یک مهمان تازه آمد و در اتاق نشیمن من دنبال کلمه پنهان می‌گردد!").value();

std::u16string LayOut() {
    const auto layout = ConversationVision::Layout(Line, true, true, 1080, 1920, LanguageHandler::Language::Persian, 30, 40);
    return ConversationVision::GetLiensAsString(ConversationVision::GetLines(Line, layout.LineLength));
}

void BM_LayOutAndTypeAFrame(benchmark::State& state) {
    std::size_t typed = 0;
    for (auto _ : state) {
        const std::u16string split = LayOut();
        typed = (typed + 1) % split.size();
        benchmark::DoNotOptimize(ConversationVision::VisibleText(split, typed, true));
    }
    state.counters["letters"] = static_cast<double>(Line.size());
}
BENCHMARK(BM_LayOutAndTypeAFrame)->Unit(benchmark::kMicrosecond);

void BM_TypeAFrame(benchmark::State& state) {
    const std::u16string split = LayOut();
    std::size_t typed = 0;
    for (auto _ : state) {
        typed = (typed + 1) % split.size();
        benchmark::DoNotOptimize(ConversationVision::VisibleText(split, typed, true));
    }
}
BENCHMARK(BM_TypeAFrame)->Unit(benchmark::kMicrosecond);

} // namespace
