// Memory of answers over the JSON answer limit (4 MB): 256 MB with and without a declared length,
// and an endless chunked one, each read by the service client until it aborts, to a GET, a POST
// with a body and a file upload. "peak_MB" is the process's resident peak during the call above
// what it held before; "limit_MB" the limit; "refused_ms" the longest wait for the refusal.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>

#include "ekyc/apis/api_errors.h"
#include "ekyc/apis/api_helper.h"
#include "ekyc/utils/ekyc_config.h"
#include "qt_benchmark_main.h"
#include "support/api_test_fixture.h"
#include "support/fake_onboarding_service.h"
#include "support/peak_memory.h"

namespace {

using Answer = FakeOnboardingService::Answer;

constexpr qint64 kBig = 256ll * 1024 * 1024;
constexpr double kMegabyte = 1024.0 * 1024.0;

enum class Operation { Get, Post, Upload };

QCoro::Task<ekyc::HttpResponse> call(Operation operation, const QString& file) {
    const QString path = QStringLiteral("answer");
    switch (operation) {
        case Operation::Get:
            return ekyc::ApiHelper::get(path);
        case Operation::Post:
            return ekyc::ApiHelper::post(path, QStringLiteral("{}"));
        case Operation::Upload:
            return ekyc::ApiHelper::upload(path, file, QStringLiteral("front"));
    }
    Q_UNREACHABLE();
}

void BM_AnswerOverTheLimit(benchmark::State& state) {
    const auto framing = Answer::Framing(state.range(0));
    const qint64 bytes = state.range(1) ? kBig : Answer::kEndless;
    const auto operation = Operation(state.range(2));
    ApiTestFixture fixture;
    fixture.setUp();
    const QString file = fixture.dir.filePath(QStringLiteral("front.jpg"));
    QFile written(file);
    if (!written.open(QIODevice::WriteOnly) || written.write("jpeg bytes") < 0) {
        state.SkipWithError("the file to upload could not be written");
        return;
    }
    written.close();
    Answer answer{200, "0123456789abcdef"};
    answer.streamedBytes = bytes;
    answer.framing = framing;
    fixture.service->script(QStringLiteral("/answer"), answer);

    double peak = 0;
    qint64 longest = 0;
    for (auto _ : state) {
        PeakMemory::reset();
        const qint64 before = PeakMemory::currentBytes();
        QElapsedTimer clock;
        clock.start();
        const bool aborted =
            failureOf<ekyc::AnswerTooLargeError>(call(operation, file)).has_value();
        longest = std::max(longest, clock.elapsed());
        if (!aborted) {
            state.SkipWithError("the answer was not aborted");
            break;
        }
        peak = std::max(peak, (PeakMemory::peakBytes() - before) / kMegabyte);
    }
    state.counters["peak_MB"] = peak;
    state.counters["limit_MB"] = ekyc::EKycConfig::jsonAnswerLimitBytes() / kMegabyte;
    state.counters["refused_ms"] = double(longest);
    fixture.tearDown();
}

// 256 MB with each framing, and endless without a declared length, to each kind of call.
void answers(benchmark::internal::Benchmark* bench) {
    for (const Operation operation : {Operation::Get, Operation::Post, Operation::Upload}) {
        bench->Args({int(Answer::Framing::ContentLength), 1, int(operation)})
            ->Args({int(Answer::Framing::Chunked), 1, int(operation)})
            ->Args({int(Answer::Framing::UntilClose), 1, int(operation)})
            ->Args({int(Answer::Framing::Chunked), 0, int(operation)})
            ->Args({int(Answer::Framing::UntilClose), 0, int(operation)});
    }
}

BENCHMARK(BM_AnswerOverTheLimit)
    ->ArgNames({"framing", "256MB", "get0_post1_upload2"})
    ->Apply(answers)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return qtBenchmarkMain(argc, argv);
}
