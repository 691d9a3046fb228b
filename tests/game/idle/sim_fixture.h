// Runs the simulator as a player would from a shell, in a scratch folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "helpers/test_paths.h"

namespace mochuan {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    // exit_code stays -1 when the process did not exit normally. json() throws if stdout is not
    // valid JSON.
    int exit_code = -1;
    std::string out, err;
    nlohmann::json json() const { return nlohmann::json::parse(out); }
};

std::string ReadFile(const fs::path& p) {
    // The whole file is read in binary mode. A missing file reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class SimCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name joins the test name and the process id, so separate tests and separate
        // runs get separate folders.
        dir_ =
            fs::temp_directory_path() /
            ("mochuan_sim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        // Leftovers from an earlier run are removed before the folder is created.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    Outcome Sim(const std::string& args, const std::string& stdin_text = "") {
        // The command runs through the shell. stdin comes from a file, and stdout and stderr go to
        // files, all of which are overwritten on every call.
        const fs::path in = dir_ / "stdin.txt", out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
        std::ofstream(in) << stdin_text;
        const std::string cmd = std::string(MOCHUAN_SIM_PATH) + " " + args + " < " + in.string() + " > " +
                                out.string() + " 2> " + err.string();
        const int status = std::system(cmd.c_str());
        return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
    }
    // A new 普功 character in data folder `name`.
    std::string NewGame(const std::string& name) {
        const std::string data = (dir_ / name).string();
        // Seed 7 makes the new character repeatable. A failed exit is recorded, but the data path
        // is still returned.
        const Outcome o = Sim("new --gongfa 1 --seed 7 --data-dir " + data);
        EXPECT_EQ(o.exit_code, 0) << o.err;
        return data;
    }
    fs::path dir_;
};

}  // namespace
}  // namespace mochuan
