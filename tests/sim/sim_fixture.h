// Runs the simulator as a player would from a shell, in a scratch folder of its own.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "helpers/test_paths.h"

namespace mochuan {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exit_code = -1;
    std::string out, err;
    nlohmann::json json() const { return nlohmann::json::parse(out); }
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class SimCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() /
            ("mochuan_sim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // `mochuan-sim ARGS < stdin_text`, run in a child of the test process: the command line of the program
    // in a process of its own, without starting the program anew (under the sanitizers a start took longer
    // than most commands). The arguments are split at spaces, as a shell splits words without quotes.
    Outcome Sim(const std::string& args, const std::string& stdin_text = "") {
        const fs::path in = dir_ / "stdin.txt", out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
        std::ofstream(in) << stdin_text;
        if (args.find_first_of("'\"\\$*?;&|<>`") != std::string::npos)
            ADD_FAILURE() << "words only, no quotes or redirections: " << args;
        std::vector<std::string> words = {"mochuan-sim"};
        std::istringstream split(args);
        for (std::string word; split >> word;) words.push_back(word);
        // What this process has buffered must not be written twice.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const auto redirect = [](const fs::path& path, int to, int flags) {
                const int fd = ::open(path.c_str(), flags, 0644);
                if (fd < 0 || ::dup2(fd, to) < 0) ::_exit(126);
                ::close(fd);
            };
            redirect(in, STDIN_FILENO, O_RDONLY);
            redirect(out, STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            redirect(err, STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            // exit, as the program's main returns: it flushes the streams, and under the sanitizers it
            // checks for leaks.
            std::exit(sim::RunCommandLine(static_cast<int>(words.size()), argv.data()));
        }
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return Outcome{-1, "", "fork failed"};
        return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
    }
    // A new 普功 character in data folder `name`.
    std::string NewGame(const std::string& name) {
        const std::string data = (dir_ / name).string();
        const Outcome o = Sim("new --gongfa 1 --seed 7 --data-dir " + data);
        EXPECT_EQ(o.exit_code, 0) << o.err;
        return data;
    }
    fs::path dir_;
};

}  // namespace
}  // namespace mochuan
