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

TEST_F(ServerCommandLine, HelpOfEveryCommandDocumentsEveryOptionAndArgument) {
    const std::vector<std::vector<std::string>> commands = {
        {}, {"featured"}, {"featured", "set"}, {"featured", "list"}, {"featured", "reset"},
        {"stats"}, {"ratings"}, {"decrypt"}, {"encrypt"},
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
