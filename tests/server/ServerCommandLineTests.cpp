// The sequins-server command line, run as the operator runs it: usage errors and their exit
// status, the featured list checked against the catalogue, and a help that documents everything.
#include "ServerHarness.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/HelpText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testing_support::ChildProcess;

class ServerCommandLine : public ::testing::Test {
protected:
    ServerCommandLine() { std::ofstream(folder / "catalogue.json") << ServerHarness::CatalogueText(); }
    ~ServerCommandLine() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The program on this test's database and catalogue.
    ChildProcess::Result Server(const std::vector<std::string>& args) {
        std::vector<std::string> all{"--db", (folder / "server.sqlite").string(), "--catalogue",
                                     (folder / "catalogue.json").string()};
        all.insert(all.end(), args.begin(), args.end());
        return ChildProcess::Run(SEQUINS_SERVER_BINARY, all, scratch);
    }

    std::filesystem::path folder = ServerHarness::MakeFolder();
    std::filesystem::path scratch = [this] {
        std::filesystem::create_directories(folder / "scratch");
        return folder / "scratch";
    }();
};

TEST_F(ServerCommandLine, UsageErrorsExitTwoAndSayWhatIsWrong) {
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"bogus"}, "bogus"},
        {{"--listen", "nowhere"}, "--listen must be HOST:PORT"},
        {{"--listen", "127.0.0.1:70000"}, "--listen must be HOST:PORT"},
        {{"featured"}, "featured: give a command, one of: set, list, reset"},
        {{"featured", "set"}, "ID"},
        {{"featured", "set", "trend-Star", "nosuch_design"}, "not in the catalogue: nosuch_design"},
        {{"encrypt", "--device-id", "phone-0001"}, "give a TEXT, or --header"},
        {{"decrypt"}, "TEXT"},
        {{"stats", "extra"}, "extra"},
        {{"settings"}, "settings: give a command, one of: set, list"},
        {{"settings", "set", "googleplay_has_banner"}, "VALUE"},
        {{"settings", "set", "googleplay_interstitial_in_offset", "[2]"}, "a boolean, a number or a text"},
        {{"push"}, "push: give a command, one of: send"},
        {{"push", "send"}, "TEXT"},
        {{"migrate", "--from", "old.sqlite"}, "--to"},
        {{"migrate", "--from", "old.sqlite", "--to", "/srv/new.sqlite"}, "postgresql://"},
    };
    for (const auto& c : cases) {
        const ChildProcess::Result r = Server(c.args);
        EXPECT_EQ(r.code, 2) << testing::PrintToString(c.args) << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << testing::PrintToString(c.args) << "\n" << r.err;
        EXPECT_EQ(r.out, "") << testing::PrintToString(c.args);
    }
}

TEST_F(ServerCommandLine, FeaturedSetKeepsOnlyCatalogueDesignsUnlessForced) {
    ASSERT_EQ(Server({"featured", "set", "trend-Moon", "fruitsslime-WaterMelon"}).code, 0);
    EXPECT_EQ(Server({"featured", "list"}).out, "trend-Moon\nfruitsslime-WaterMelon\n");

    EXPECT_EQ(Server({"featured", "set", "nosuch_design"}).code, 2);
    EXPECT_EQ(Server({"featured", "list"}).out, "trend-Moon\nfruitsslime-WaterMelon\n");

    const ChildProcess::Result forced = Server({"featured", "set", "--force", "nosuch_design", "trend-Star"});
    EXPECT_EQ(forced.code, 0) << forced.err;
    EXPECT_NE(forced.err.find("nosuch_design"), std::string::npos) << forced.err;
    EXPECT_EQ(Server({"featured", "list"}).out, "nosuch_design\ntrend-Star\n");
}

TEST_F(ServerCommandLine, TheConfiguredSettingsSeedTheStoreAndTheOperatorsOnesStay) {
    const auto config = folder / "config.json";
    std::ofstream(config) << R"({"remote_settings": {"googleplay_has_banner": false, "googleplay_interstitial_in_offset": 3}})";
    const ChildProcess::Result seeded = Server({"--config", config.string(), "settings", "list"});
    ASSERT_EQ(seeded.code, 0) << seeded.err;
    EXPECT_EQ(seeded.out, "googleplay_has_banner\tfalse\ngoogleplay_interstitial_in_offset\t3\n");

    ASSERT_EQ(Server({"settings", "set", "googleplay_has_banner", "true"}).code, 0);
    // The configuration no longer speaks for a store that holds settings.
    const ChildProcess::Result later = Server({"--config", config.string(), "settings", "list"});
    EXPECT_EQ(later.out, "googleplay_has_banner\ttrue\ngoogleplay_interstitial_in_offset\t3\n");
}

TEST_F(ServerCommandLine, ABackupOfAPostgresDatabaseIsRefusedAndTheUriNeverShown) {
    const ChildProcess::Result r = ChildProcess::Run(
        SEQUINS_SERVER_BINARY, {"--db", "postgresql://sequins:hunter2@127.0.0.1:1/sequins", "backup", "copy.sqlite"},
        scratch);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("pg_dump"), std::string::npos) << r.err;
    const ChildProcess::Result unreachable = ChildProcess::Run(
        SEQUINS_SERVER_BINARY, {"--db", "postgresql://sequins:hunter2@127.0.0.1:1/sequins", "stats"}, scratch);
    EXPECT_EQ(unreachable.code, 1);
    EXPECT_NE(unreachable.err.find("postgresql://sequins:***@127.0.0.1:1/sequins"), std::string::npos)
        << unreachable.err;
    EXPECT_EQ(unreachable.err.find("hunter2"), std::string::npos) << unreachable.err;
}

TEST_F(ServerCommandLine, HelpOfEveryCommandDocumentsEveryOptionAndArgument) {
    const std::vector<std::vector<std::string>> commands = {
        {}, {"featured"}, {"featured", "set"}, {"featured", "list"}, {"featured", "reset"},
        {"stats"}, {"ratings"}, {"decrypt"}, {"encrypt"}, {"settings"}, {"settings", "set"},
        {"settings", "list"}, {"migrate"},
    };
    for (std::vector<std::string> command : commands) {
        command.push_back("--help");
        const ChildProcess::Result r = ChildProcess::Run(SEQUINS_SERVER_BINARY, command, scratch);
        EXPECT_EQ(r.code, 0) << testing::PrintToString(command);
        EXPECT_NE(r.out.find("Usage:"), std::string::npos) << testing::PrintToString(command);
        EXPECT_EQ(testing_support::HelpText::Undocumented(r.out), std::vector<std::string>{}) << r.out;
    }
}

}  // namespace
