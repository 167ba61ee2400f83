/*
 * Tests CDownload against a test server that can deliver content whole, slowly, broken off, held
 * back or by redirect, and against local files. Downloads finish while messages are pumped, so a
 * callback stores its outcome in an optional and PumpUntil waits for it. Fetch and FetchTransfer
 * wrap that wait; some tests keep the download themselves, to end it early or to look at the
 * outcome directly. Several finally wait until no module reference remains.
 */
#include "platform/ole/Download.h"

#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/ole/UrlLimit.h"
#include "tools/testing/Automation.h"
#include "tools/testing/HttpServer.h"
#include "tools/testing/ScopedImport.h"

namespace {

using enum HttpServer::Delivery;

std::optional<std::string> Fetch(const std::string& url) {
    // The outer optional tells whether the callback ran, the inner one whether there was content.
    // A timeout also returns as no content, but it fails the test here first.
    std::optional<std::optional<std::string>> outcome;
    // Declared after the outcome, so that it is destroyed first and its callback cannot write to a
    // dead variable.
    const CDownload download(url, nullptr, [&](std::optional<std::string> content) { outcome = std::move(content); });
    EXPECT_TRUE(PumpUntil([&] { return outcome.has_value(); })) << url;
    return outcome.value_or(std::nullopt);
}

std::string Content(int size = 300'000) {
    std::string content;
    for (int i = 0; i < size; ++i)
        content += static_cast<char>(i % 251);
    return content;
}

Transfer FetchTransfer(const std::string& url) {
    std::optional<Transfer> outcome;
    const CDownload download(url, nullptr,
                             CDownload::TransferEnd([&](Transfer transfer) { outcome = std::move(transfer); }));
    EXPECT_TRUE(PumpUntil([&] { return outcome.has_value(); })) << url;
    return std::move(outcome).value_or(Transfer{});
}

}  // namespace

TEST(Download, DeliversAFileWholeOrNotAtAll) {
    const std::string content = Content();
    HttpServer server;
    const TempFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder / "local", content));

    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both long strings on a failure.
    EXPECT_TRUE(Fetch(server.Add("whole", content)) == content);
    EXPECT_TRUE(Fetch(server.Add("slow", content, Slow)) == content);
    EXPECT_TRUE(Fetch("file:///" + folder / "local") == content);

    EXPECT_FALSE(Fetch(server.Add("broken", content, BrokenOff)).has_value());
    EXPECT_FALSE(Fetch(server.Add("small", "12345678", BrokenOff)).has_value());
    EXPECT_FALSE(Fetch(server.UrlOf("missing")).has_value());
    EXPECT_FALSE(Fetch("file:///" + folder / "missing").has_value());
    EXPECT_FALSE(Fetch("nonsense:").has_value());

    // Five redirects are followed, and the target of a sixth is never asked for.
    std::string next = server.Add("end", content);
    // Built from the end backwards: hop5 leads to the content, hop4 to hop5, and so on down to
    // hop0, where the fetch starts. Five redirects reach hop5, whose own would be the sixth.
    for (int hop = 6; hop-- > 0;)
        next = server.Add("hop" + std::to_string(hop), next, Moved);
    EXPECT_FALSE(Fetch(next).has_value());
    EXPECT_TRUE(server.WasAskedFor("hop5"));
    // Has to be checked before the next fetch, which starts at hop1 and reaches the end with
    // exactly five redirects.
    EXPECT_FALSE(server.WasAskedFor("end"));
    EXPECT_TRUE(Fetch(server.UrlOf("hop1")) == content);
}

TEST(Download, EndsInSilenceAndLetsGoOfTheModule) {
    HttpServer server;
    {
        const CDownload download(server.Add("held", Content(), Held), nullptr,
                                 [](std::optional<std::string>) { ADD_FAILURE(); });
        // The request must have reached the server, or the download would end before there was
        // anything to cancel.
        ASSERT_TRUE(PumpUntil([&] { return server.IsHolding("held"); }));
    }
    // The answer arrives only after the download is gone; a callback now would fail the test.
    server.Release("held");
    EXPECT_TRUE(PumpUntil([] { return !CModuleReference::AnyExists(); }));

    // Under Wine a redirect without a target is asked for a second time, by a request that ends with the download.
    {
        const CDownload download(server.AddAnswers("targetless", {{302, Content(), ""}}, Held), nullptr,
                                 [](std::optional<std::string>) { ADD_FAILURE(); });
        ASSERT_TRUE(PumpUntil([&] { return server.TimesAskedFor("targetless") == 2; }));
        // Leaves time for a wrong callback to show itself while the download still exists.
        PumpFor(50);
    }
    server.Release("targetless");
    EXPECT_TRUE(PumpUntil([] { return !CModuleReference::AnyExists(); }));
}

TEST(Download, TellsWhatArrivedOfATransfer) {
    const std::string content = Content();
    HttpServer server;
    for (const auto delivery : {Whole, Slow, BrokenOff}) {
        std::optional<Transfer> outcome;
        const CDownload download(server.Add("file", content, delivery), nullptr,
                                 CDownload::TransferEnd([&](Transfer transfer) { outcome = std::move(transfer); }));
        ASSERT_TRUE(PumpUntil([&] { return outcome.has_value(); }));
        // A broken delivery stops after half, here 150,000 of 300,000 bytes. As it does not count
        // as failed, only the comparison with the announced size reveals it.
        EXPECT_EQ(outcome->content.size(), delivery == BrokenOff ? content.size() / 2 : content.size());
        // A slow delivery announces no length, which reads as 0.
        EXPECT_EQ(outcome->announcedSize, delivery == Slow ? 0 : content.size());
        EXPECT_FALSE(outcome->failed) << "a connection that the server closed early can pass for a success";
    }
    std::optional<Transfer> refused;
    // The prefix takes the address past the longest one allowed. Nothing is pumped before the
    // check, so the refusal has to come from within the constructor.
    const CDownload download("file:///C:/" + std::string(kLongestUrl, 'a'), nullptr,
                             CDownload::TransferEnd([&](Transfer transfer) { refused = std::move(transfer); }));
    EXPECT_TRUE(refused && refused->failed && refused->content.empty()) << "at once";
}

TEST(Download, NeedsNoRoomBeyondAnAnnouncedLengthAndTellsWhatTheMemoryCannotHold) {
    // Doubling would ask for 2 MiB on the way to this.
    const std::string content = Content(1'100'000);
    HttpServer server;
    server.Add("announced", content);
    server.Add("unannounced", content, Slow);
    server.Add("broken", content, BrokenOff);
    struct Case {
        const char* name;
        std::size_t largestBlock;
        bool outOfMemory;
    };
    for (const auto& [name, largestBlock, outOfMemory] :
         {Case{"announced", 1'200'000, false}, {"announced", 1'000'000, true}, {"unannounced", 1'000'000, true}}) {
        // The limit must be in place before the transfer starts, and ends with each case.
        const ScopedMemoryLimit memory(largestBlock);
        Transfer transfer = FetchTransfer(server.UrlOf(name));
        EXPECT_EQ(transfer.outOfMemory, outOfMemory) << name << ' ' << largestBlock;
        EXPECT_EQ(transfer.failed, outOfMemory) << name << ' ' << largestBlock;
        // Comes last because it moves the transfer away.
        EXPECT_EQ(WholeContent(std::move(transfer)).has_value(), !outOfMemory) << name << ' ' << largestBlock;
    }
    // An announcement may be false: room that cannot be had for it is no lack of memory yet.
    const ScopedMemoryLimit memory(1'000'000);
    // The server announces 1,100,000 bytes, too many for the limit, but sends 550,000, which fit.
    // The failed reservation must not end the transfer.
    const Transfer broken = FetchTransfer(server.UrlOf("broken"));
    EXPECT_FALSE(broken.outOfMemory);
    EXPECT_EQ(broken.content.size(), content.size() / 2);
    EXPECT_FALSE(FetchTransfer(server.UrlOf("missing")).outOfMemory);
    EXPECT_TRUE(PumpUntil([] { return !CModuleReference::AnyExists(); })) << "every binding has ended";
}

// A redirect without a target is the content, whatever its code; one that names a target leads only to the network.
TEST(Download, TakesARedirectWithoutATargetAsTheContentAndFollowsOnlyToTheNetwork) {
    HttpServer server;
    for (const int status : {300, 301, 302, 303, 305, 307, 308, 399}) {
        const std::string name = "answer" + std::to_string(status);
        EXPECT_EQ(Fetch(server.AddAnswer(name, status, "the content")), "the content") << status;
        // Allows for the second request that a redirect without a target can cause.
        EXPECT_LE(server.TimesAskedFor(name), 2) << status;
    }
    const TempFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder / "local", "local"));
    // The same file is named as a file URL, as a bare path and with the local scheme.
    for (const std::string& target :
         {"file:///" + folder / "local", folder / "local", "local:///" + folder / "local"}) {
        EXPECT_FALSE(Fetch(server.Add("to-file", target, Moved)).has_value()) << target;
        // Shows that the fetch failed at the redirect and not before it.
        EXPECT_TRUE(server.WasAskedFor("to-file"));
    }
    // The file can be read when asked for directly, so the refusals above were due to the
    // redirect.
    EXPECT_TRUE(Fetch("file:///" + folder / "local") == "local") << "which the application may name itself";
}
