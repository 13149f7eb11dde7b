// The event messenger: text messages by name, permanent listeners across scene changes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ShellFixture.h"
#include "engine/Log.h"
#include "engine/Messenger.h"

namespace {

using engine::Messenger;
using Strs = std::vector<std::string>;

// Registers lambdas under message names, broadcasts texts and compares the order in which the
// lambdas wrote into a shared list. One test puts an additive and then a single scene load between
// broadcasts; the other lets listeners add, remove and throw in the middle of one. The lambdas
// capture test locals by reference, so those locals must outlive the broadcasts.
class MessengerTest : public ShellFixture {};

TEST_F(MessengerTest, OnlyPermanentMessagesKeepTheirListenersAcrossASingleLoad) {
    Scenes({"Intro", "Popup"});
    Strs got;
    Messenger::MarkAsPermanent("DownloadResponse");
    Messenger::AddListener("DownloadResponse", [&](const std::string& t) { got.push_back("progress " + t); });
    Messenger::AddListener("ScreenMessage", [&](const std::string& t) { got.push_back("screen " + t); });
    LevelLoader::LoadLevelAdditive("Popup", "");
    harness.Step();
    Messenger::Broadcast("ScreenMessage", "a");
    EXPECT_EQ(got, Strs{"screen a"}) << "an additive load keeps every listener";
    LevelLoader::LoadLevel("Intro", "Preloader");
    harness.Step();
    Messenger::Broadcast("DownloadResponse", "IAP Initialized");
    Messenger::Broadcast("ScreenMessage", "b");
    Messenger::Broadcast("NobodyListens", "c");
    EXPECT_EQ(got, (Strs{"screen a", "progress IAP Initialized"}));
    EXPECT_EQ(Messenger::ListenerCount("ScreenMessage"), 0);
}

TEST_F(MessengerTest, ListenersChangedOrBrokenDuringABroadcastDoNotStopTheOthers) {
    Strs got;
    int second = 0, added = 0;
    Messenger::AddListener("M", [&](const std::string&) {
        got.push_back("first");
        // Captured by reference: the id is still 0 when this lambda is registered and is filled in
        // before the broadcast reads it.
        Messenger::RemoveListener(second);
        Messenger::AddListener("M", [&](const std::string&) {
            got.push_back("added");
            ++added;
        });
    });
    second = Messenger::AddListener("M", [&](const std::string&) { got.push_back("second"); });
    Messenger::AddListener("M", [](const std::string&) { throw std::runtime_error("bar broke"); });
    const int last = Messenger::AddListener("M", [&](const std::string& t) { got.push_back("last " + t); });
    engine::LogCapture log;
    Messenger::Broadcast("M", "x");
    // The removed listener is skipped, and the one added midway has to wait for the next
    // broadcast.
    EXPECT_EQ(got, (Strs{"first", "last x"}));
    EXPECT_EQ(log.Count("[Messenger:] a listener of 'M' threw: bar broke"), 1);
    Messenger::RemoveListener(last);
    Messenger::RemoveListener(12345);  // unknown ids change nothing
    got.clear();
    Messenger::Broadcast("M", "y");
    // The first listener adds yet another one here, but only the one from the earlier broadcast is
    // heard.
    EXPECT_EQ(got, (Strs{"first", "added"}));
}

}  // namespace
