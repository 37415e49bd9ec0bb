// The advertising identifier arrives through the main-thread queue and stays the same across starts.
#include "platform/desktop/DesktopAdvertisingIdentifier.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/desktop/DesktopStorage.h"
#include "tests/platform/desktop/TempFolder.h"

using plat::DesktopAdvertisingIdentifier;
using plat::DesktopStorage;

namespace {

// Stands in for the app's main-thread queue.
struct Queue {
    // Jobs wait here in the order they were posted until runAll(), so a test can look at the state
    // between a request and its delivery.
    std::deque<std::function<void()>> jobs;
    // The function returned holds a pointer to this queue, so the queue must stay where it is and
    // outlive whatever posts to it. The tests declare it before the identifier object, which is
    // therefore destroyed first.
    std::function<void(std::function<void()>)> post() {
        return [this](std::function<void()> f) { jobs.push_back(std::move(f)); };
    }
    void runAll() {
        while (!jobs.empty()) {
            // The job is taken off the queue before it runs, so it may post further jobs; the loop
            // then runs those too.
            auto f = std::move(jobs.front());
            jobs.pop_front();
            f();
        }
    }
};

// One start of the app: new storage and identifier objects over the same folder; the id it is given.
std::string startOnce(const TempFolder& tmp) {
    // The same arguments on every call lead to the same folders, so a second start finds what the
    // first one stored.
    DesktopStorage storage(DesktopStorage::defaultFolders(tmp.path(), "P", "C"));
    Queue queue;
    DesktopAdvertisingIdentifier adid(storage, queue.post());
    std::string got;
    adid.request([&](std::string id) { got = std::move(id); });
    // The identifier is delivered by a queued job; without this run the function would return an
    // empty string.
    queue.runAll();
    return got;
}

}  // namespace

TEST(DesktopAdvertisingIdentifierTest, DeliveredLaterNotInsideRequest) {
    TempFolder tmp;
    DesktopStorage storage(DesktopStorage::defaultFolders(tmp.path(), "P", "C"));
    Queue queue;
    DesktopAdvertisingIdentifier adid(storage, queue.post());
    std::optional<std::string> got;
    adid.request([&](std::string id) { got = std::move(id); });
    EXPECT_FALSE(got.has_value());
    // Exactly one job is waiting, and the answer appears only after it has run.
    ASSERT_EQ(queue.jobs.size(), 1u);
    queue.runAll();
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(DesktopAdvertisingIdentifier::isUuid4(*got)) << *got;
}

TEST(DesktopAdvertisingIdentifierTest, StableAcrossStartsWithTheSameStorage) {
    TempFolder tmp;
    std::string first = startOnce(tmp);
    EXPECT_EQ(startOnce(tmp), first);

    TempFolder other;
    // A different folder holds no stored identifier, so a new one is made.
    EXPECT_NE(startOnce(other), first);
}

TEST(DesktopAdvertisingIdentifierTest, DamagedFileGivesANewStoredId) {
    TempFolder tmp;
    {
        DesktopStorage storage(DesktopStorage::defaultFolders(tmp.path(), "P", "C"));
        std::string junk = "not-a-uuid\n";
        // The junk goes where the identifier is stored, before any identifier object exists, so
        // the first start has to cope with it.
        storage.writeFile(storage.privateDir() / "adid", {junk.begin(), junk.end()});
    }
    std::string first = startOnce(tmp);
    EXPECT_TRUE(DesktopAdvertisingIdentifier::isUuid4(first));
    // The same answer on a second start proves that the replacement was written over the junk and
    // not just handed out once.
    EXPECT_EQ(startOnce(tmp), first);
}

TEST(DesktopAdvertisingIdentifierTest, Uuid4Shape) {
    EXPECT_TRUE(DesktopAdvertisingIdentifier::isUuid4("123e4567-e89b-42d3-a456-426614174000"));
    // The third group must begin with 4 and the fourth with 8, 9, a or b, so "12d3" and "c456"
    // fail. Capitals, missing hyphens and the non-hex "g" fail as well.
    for (const char* bad : {"", "123e4567-e89b-12d3-a456-426614174000",
                            "123e4567-e89b-42d3-c456-426614174000", "123E4567-E89B-42D3-A456-426614174000",
                            "123e4567e89b42d3a456426614174000", "123e4567-e89b-42d3-a456-42661417400g"})
        EXPECT_FALSE(DesktopAdvertisingIdentifier::isUuid4(bad)) << bad;
    EXPECT_NE(DesktopAdvertisingIdentifier::makeUuid4(), DesktopAdvertisingIdentifier::makeUuid4());
}
