// Masking one log line of 64 KB to 4 MB (the JSON answer limit): a special-number answer of
// many small members, the shape that took quadratic time, and a message of long free text.
// "s_per_MB" is the masking time per megabyte of line.

#include <benchmark/benchmark.h>

#include "ekyc/apis/log_masker.h"
#include "qt_benchmark_main.h"

namespace {

constexpr qint64 kKilobyte = 1024;
constexpr double kMegabyte = 1024.0 * 1024.0;

QString listAnswer(qint64 bytes) {
    QString line = QStringLiteral(R"({"status":"SUCCESS","code":"","data":{"vip7":[)");
    for (int i = 0; line.size() < bytes; ++i) {
        line += QStringLiteral(
                    R"({"account":"%1","onlineFeeAmount":"1000000","offlineFeeAmount":"2000000",)"
                    R"("feeCurrency":"VND","vatAmount":100000.0,"vipCode":"V7"},)")
                    .arg(1990000 + i);
    }
    return line + QStringLiteral(R"({}]}}API_RESPONSE: )");
}

QString messageAnswer(qint64 bytes) {
    QString text;
    for (int i = 0; text.size() < bytes; ++i) {
        text += QStringLiteral("Khách hàng %1 gọi 0912 345 %2, email an%1@kestal.vn. ")
                    .arg(i)
                    .arg(100 + i % 900);
    }
    return QStringLiteral(R"({"status":"FAIL","message":")") + text +
           QStringLiteral(R"("}API_RESPONSE: )");
}

void measure(benchmark::State& state, const QString& line) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ekyc::LogMasker::mask(line));
    }
    const double megabytes = double(line.size()) / kMegabyte;
    state.counters["MB"] = megabytes;
    state.counters["s_per_MB"] =
        benchmark::Counter(megabytes * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MaskList(benchmark::State& state) {
    measure(state, listAnswer(state.range(0) * kKilobyte));
}
BENCHMARK(BM_MaskList)
    ->ArgName("KB")
    ->RangeMultiplier(4)
    ->Range(64, 4096)
    ->Unit(benchmark::kMillisecond);

void BM_MaskMessage(benchmark::State& state) {
    measure(state, messageAnswer(state.range(0) * kKilobyte));
}
BENCHMARK(BM_MaskMessage)
    ->ArgName("KB")
    ->RangeMultiplier(4)
    ->Range(64, 4096)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return qtBenchmarkMain(argc, argv);
}
