// crumbelo-service-load: the load client of scripts/load-test.sh. Many concurrent clients, each sending
// version checks and reward reports in turn to the given instances (round robin), every request on a fresh
// loopback connection as separate phones would; then the latency percentiles and the throughput.
//   crumbelo-service-load --url http://127.0.0.1:PORT [--url ...] [--clients 200] [--checks 2000]
//                         [--reports 2000] [--deadline 120]
//   crumbelo-service-load --count DATA_DIR [DB_URL]    prints the stored reward reports and clicks
#include <httplib.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "service/Store.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Target {
    std::string host;
    int port = 0;
};

bool parseUrl(const std::string& url, Target* t) {
    const std::string prefix = "http://";
    if (url.rfind(prefix, 0) != 0) return false;
    std::string rest = url.substr(prefix.size());
    std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos) return false;
    t->host = rest.substr(0, colon);
    t->port = std::atoi(rest.c_str() + colon + 1);
    // Loopback only: this is a test of our own instances, never of someone else's host.
    return t->port > 0 && (t->host == "127.0.0.1" || t->host == "localhost" || t->host == "[::1]");
}

// Expects v sorted in ascending order and picks the nearest position without interpolating. For
// 100 values and p = 0.9 it computes 0.9 x 99 + 0.5 = 89.6 and takes index 89, the 90th smallest.
double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Opens the database as the service does, so the schema is created if the file is new. A count
// that cannot be read prints as -1.
int count(int argc, char** argv) {
    std::string dataDir = argc > 2 ? argv[2] : "", db = argc > 3 ? argv[3] : "";
    std::string error;
    auto store = svc::openStore(db, dataDir, &error);
    if (!store) {
        std::fprintf(stderr, "crumbelo-service-load: %s\n", error.c_str());
        return 1;
    }
    std::printf("reports %lld clicks %lld\n", static_cast<long long>(store->rewardCount()),
                static_cast<long long>(store->clickCount()));
    return 0;
}

}  // namespace

// Exit codes: 2 for wrong arguments, 1 for a run with errors or requests left over, 0 for a
// complete run.
int main(int argc, char** argv) {
    // Handled before the options, since its arguments are plain values and not name and value
    // pairs.
    if (argc > 1 && std::string(argv[1]) == "--count") return count(argc, argv);
    std::vector<Target> targets;
    int clients = 200, checks = 2000, reports = 2000, deadline = 120;
    // Without the program name the arguments must form pairs; the loop below relies on this to
    // find a value at i + 1.
    if ((argc - 1) % 2 != 0) {
        std::fprintf(stderr, "crumbelo-service-load: every option takes one value\n");
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--url") {
            Target t;
            if (!parseUrl(v, &t)) {
                std::fprintf(stderr, "crumbelo-service-load: %s is not a loopback http://HOST:PORT\n",
                             v.c_str());
                return 2;
            }
            targets.push_back(t);
        } else if (a == "--clients") {
            // atoi gives 0 for text that is not a number, which the clamp raises to one client.
            clients = std::clamp(std::atoi(v.c_str()), 1, 1000);
        } else if (a == "--checks") {
            // Zero is allowed and leaves this kind of request out of the run.
            checks = std::clamp(std::atoi(v.c_str()), 0, 100000);
        } else if (a == "--reports") {
            reports = std::clamp(std::atoi(v.c_str()), 0, 100000);
        } else if (a == "--deadline") {
            deadline = std::clamp(std::atoi(v.c_str()), 1, 600);
        } else {
            std::fprintf(stderr, "crumbelo-service-load: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (targets.empty()) {
        std::fprintf(stderr, "crumbelo-service-load: at least one --url is required\n");
        return 2;
    }

    // The work: checks and reports interleaved, handed out from one counter.
    std::vector<bool> isReport;
    // The longer kind fills the tail once the shorter runs out: 3 checks and 1 report give check,
    // report, check, check.
    for (int i = 0; i < std::max(checks, reports); ++i) {
        if (i < checks) isReport.push_back(false);
        if (i < reports) isReport.push_back(true);
    }
    // Index of the next request to hand out. fetch_add gives each index to exactly one thread, so
    // the list itself needs no lock while it is only read.
    std::atomic<std::size_t> next{0};
    std::atomic<int> errors{0}, reportsOk{0}, checksOk{0};
    std::mutex mutex;
    std::vector<double> checkMs, reportMs;
    std::string firstError;
    const auto stopAt = Clock::now() + std::chrono::seconds(deadline);
    // Built once and shared, as every check sends the same text; reports differ by client and are
    // built for each request.
    const std::string check = nlohmann::json{
        {"info", {{"gid", "M0099"}, {"flag", "verchk"}, {"pub", "PLINDO"}}},
        {"value",
         {{"adid", "load"}}}}.dump();

    auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // c is copied because the loop goes on changing it. Everything else is captured by
        // reference, which holds because main joins the threads before those variables go away.
        threads.emplace_back([&, c] {
            // Times of this thread alone, [0] for checks and [1] for reports. Keeping them here
            // avoids taking the lock after every successful request.
            std::vector<double> mine[2];
            // With two targets, clients 0, 2, 4 use the first and 1, 3, 5 the second; a client
            // keeps its target for the whole run.
            const Target& t = targets[static_cast<std::size_t>(c) % targets.size()];
            httplib::Client client(t.host, t.port);
            client.set_keep_alive(false);
            client.set_connection_timeout(10);
            // Limits in seconds. The deadline is looked at only between requests, so a request
            // already under way can run past it until it finishes or meets these limits.
            client.set_read_timeout(30);
            // A thread ends when it draws an index past the list or when the deadline has passed.
            for (std::size_t i; (i = next.fetch_add(1)) < isReport.size() && Clock::now() < stopAt;) {
                bool report = isReport[i];
                std::string object =
                    report ? nlohmann::json{{"info",
                                             {{"flag", "adplindo_view"},
                                              {"uid", "load-" + std::to_string(c)},
                                              {"appid", "air.com.plindo.Crumbelo"},
                                              {"adid", "load"},
                                              {"gcode", "M0099"},
                                              {"reward_type", 1},
                                              {"reward_code", 1},
                                              {"reward_app", "air.com.plindo.DumplingKitchen"}}}}
                                 .dump()
                           : check;
                const char* path = report ? "/minigame/adplindo_action.php" : "/minigame/game_action6.php";
                std::string url = std::string(path) + "?ran=0." + std::to_string(i);
                // The clock starts after the JSON and the address are built, so the time covers
                // the request alone, including its connection.
                auto t0 = Clock::now();
                auto res = client.Post(url.c_str(), httplib::Params{{"myObject", object}});
                double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                // res is empty when no response came at all, so it must be tested before its
                // status and body are read.
                bool ok = res && res->status == 200 && res->body.find("\"result\"") != std::string::npos;
                if (!ok) {
                    ++errors;
                    // The error counter is atomic; the lock is for firstError, which keeps the
                    // first failure stored by any client.
                    std::lock_guard lock(mutex);
                    if (firstError.empty())
                        firstError =
                            res ? "status " + std::to_string(res->status) : httplib::to_string(res.error());
                    // A failed request adds no time, so quick refusals or long timeouts do not
                    // distort the percentiles.
                    continue;
                }
                (report ? reportsOk : checksOk)++;
                // The bool serves as the index: false is 0, true is 1.
                mine[report].push_back(ms);
            }
            // Merged once per thread, at its end.
            std::lock_guard lock(mutex);
            checkMs.insert(checkMs.end(), mine[0].begin(), mine[0].end());
            reportMs.insert(reportMs.end(), mine[1].begin(), mine[1].end());
        });
    }
    // After the joins no other thread touches the results, so the code below reads them without
    // the lock.
    for (std::thread& t : threads) t.join();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Each thread that runs to the end draws one index too many: 4000 requests and 200 clients
    // leave next at 4200. The min keeps the unsigned subtraction from wrapping around.
    std::size_t unsent = isReport.size() - std::min(isReport.size(), next.load());

    std::sort(checkMs.begin(), checkMs.end());
    std::sort(reportMs.begin(), reportMs.end());
    std::vector<double> all = checkMs;
    all.insert(all.end(), reportMs.begin(), reportMs.end());
    // Two sorted lists joined end to end are not sorted as a whole, and percentile needs them to
    // be.
    std::sort(all.begin(), all.end());
    std::printf(
        "instances %zu clients %d checks %d reports %d errors %d unsent %zu seconds %.2f throughput %.0f/s\n",
        targets.size(), clients, checksOk.load(), reportsOk.load(), errors.load(), unsent, seconds,
        static_cast<double>(all.size()) / seconds);
    // An empty list prints zeros, because back() may not be called on it and percentile returns 0.
    auto line = [](const char* what, std::vector<double>& v) {
        std::printf("%-14s p50 %.1f ms  p90 %.1f ms  p99 %.1f ms  max %.1f ms\n", what, percentile(v, 0.5),
                    percentile(v, 0.9), percentile(v, 0.99), v.empty() ? 0.0 : v.back());
    };
    line("version check", checkMs);
    line("report", reportMs);
    line("all", all);
    if (!firstError.empty()) std::printf("first error: %s\n", firstError.c_str());
    // Requests left unsent at the deadline fail the run even if every one sent succeeded, so a
    // script can rely on the exit code.
    return errors == 0 && unsent == 0 ? 0 : 1;
}
