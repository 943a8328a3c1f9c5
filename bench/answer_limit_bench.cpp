// Memory of answers over the JSON answer limit (4 MB): 256 MB with and without a declared length,
// and an endless chunked one, each read by the service client until it aborts. "peak_MB" is the
// process's resident peak during the call above what it held before; "limit_MB" the limit.

#include <benchmark/benchmark.h>

#include "ekyc/apis/api_errors.h"
#include "ekyc/apis/api_helper.h"
#include "ekyc/apis/api_test_fixture.h"
#include "ekyc/utils/ekyc_config.h"
#include "qt_benchmark_main.h"
#include "support/fake_onboarding_service.h"
#include "support/peak_memory.h"

namespace {

using Answer = FakeOnboardingService::Answer;

constexpr qint64 kBig = 256ll * 1024 * 1024;
constexpr double kMegabyte = 1024.0 * 1024.0;

void BM_AnswerOverTheLimit(benchmark::State& state) {
    const auto framing = Answer::Framing(state.range(0));
    const qint64 bytes = state.range(1) ? kBig : Answer::kEndless;
    ApiTestFixture fixture;
    fixture.setUp();
    Answer answer{200, "0123456789abcdef"};
    answer.streamedBytes = bytes;
    answer.framing = framing;
    fixture.service->script(QStringLiteral("/answer"), answer);

    double peak = 0;
    for (auto _ : state) {
        PeakMemory::reset();
        const qint64 before = PeakMemory::currentBytes();
        const bool aborted =
            failureOf<ekyc::AnswerTooLargeError>(ekyc::ApiHelper::get(QStringLiteral("answer")))
                .has_value();
        if (!aborted) {
            state.SkipWithError("the answer was not aborted");
            break;
        }
        peak = std::max(peak, (PeakMemory::peakBytes() - before) / kMegabyte);
    }
    state.counters["peak_MB"] = peak;
    state.counters["limit_MB"] = ekyc::EKycConfig::jsonAnswerLimitBytes() / kMegabyte;
    fixture.tearDown();
}

BENCHMARK(BM_AnswerOverTheLimit)
    ->ArgNames({"framing", "256MB"})
    ->Args({int(Answer::Framing::ContentLength), 1})
    ->Args({int(Answer::Framing::Chunked), 1})
    ->Args({int(Answer::Framing::UntilClose), 1})
    ->Args({int(Answer::Framing::Chunked), 0})
    ->Args({int(Answer::Framing::UntilClose), 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return qtBenchmarkMain(argc, argv);
}
