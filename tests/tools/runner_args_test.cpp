/*
 * Tests the headless runner's command-line parser and its two input-script parsers. The first test
 * parses one argument list holding every option and checks each field, then a list of test-only
 * options, the defaults of a fresh RunnerOptions, and a table of malformed lists that must all be
 * refused. The script tests check that numbers with an optional "*count" and "#" comments expand
 * into pad words, that bad lines are refused with their line number, and that ParseInputRuns fails
 * exactly where ParseInputScript does, with the same message.
 */
#include "headless/runner.h"

#include <gtest/gtest.h>

TEST(RunnerArgs, OptionsAndErrors)
{
    const char* argv[] = {"shmup-headless",
                          "--dir",
                          "d",
                          "--frames",
                          "12",
                          "--seed",
                          "7",
                          "--trace",
                          "t.jsonl",
                          "--tables",
                          "--shot",
                          "0:a.png",
                          "--shot",
                          "12:b.bmp",
                          "--stats",
                          "--input",
                          "in.txt",
                          "--draws",
                          "d.jsonl",
                          "--save-state",
                          "300:s.bin",
                          "--load-state",
                          "old.bin",
                          "--stats-every",
                          "1000"};
    RunnerOptions o;
    std::string error;
    // The count of 25 includes the program name, as in main; "--tables" and "--stats" take no
    // value, so every other word pairs an option with its value.
    ASSERT_TRUE(ParseRunnerArgs(std::size(argv), argv, o, error)) << error;
    EXPECT_EQ(o.dir, "d");
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_TRUE(o.tables);
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(o.statsEvery, 1000);
    EXPECT_FALSE(o.failInit);
    EXPECT_EQ(o.inputFile, "in.txt");
    ASSERT_EQ(o.shots.size(), 2u);
    // Repeated "--shot" options pile up in order, each "frame:file" split at the colon, so the
    // second one is {12, "b.bmp"}.
    EXPECT_EQ(o.shots[1], (std::pair<int, std::string>{12, "b.bmp"}));
    EXPECT_EQ(o.drawsFile, "d.jsonl");
    ASSERT_EQ(o.saveStates.size(), 1u);
    EXPECT_EQ(o.saveStates[0], (std::pair<int, std::string>{300, "s.bin"}));
    EXPECT_EQ(o.loadState, "old.bin");

    const char* testOnly[] = {"shmup-headless", "--invincible", "--autopilot", "--record-input",
                              "rec.txt"};
    RunnerOptions t;
    ASSERT_TRUE(ParseRunnerArgs(std::size(testOnly), testOnly, t, error)) << error;
    EXPECT_TRUE(t.invincible);
    EXPECT_TRUE(t.autopilot);
    EXPECT_EQ(t.recordInputFile, "rec.txt");

    RunnerOptions defaults;
    EXPECT_EQ(defaults.seed, 5489u);
    EXPECT_FALSE(defaults.invincible);
    EXPECT_FALSE(defaults.autopilot);

    // Each list is refused for one reason: a missing value, a negative or trailing-character
    // number, a "frame:file" without a frame or a file, an unknown option, a stray word, or a
    // stats interval of zero.
    const std::vector<std::vector<const char*>> bad = {
        {"x", "--frames"},          {"x", "--frames", "-1"},       {"x", "--frames", "3x"},
        {"x", "--shot", "5"},       {"x", "--shot", "a:f"},        {"x", "--shot", "5:"},
        {"x", "--seed", "-2"},      {"x", "--bogus", "1"},         {"x", "stray"},
        {"x", "--save-state", "9"}, {"x", "--save-state", "-1:f"}, {"x", "--load-state"},
        {"x", "--record-input"},    {"x", "--stats-every", "0"},
    };
    for (const auto& args : bad) {
        RunnerOptions r;
        // args[1] is the option or stray word in every case, so a failure names the case.
        EXPECT_FALSE(ParseRunnerArgs(static_cast<int>(args.size()), args.data(), r, error))
            << args[1];
    }
}

TEST(RunnerArgs, InputScript)
{
    struct Case {
        const char* text;
        std::vector<int32_t> words;
    };
    // "0x20*3" gives three 32s, "010" reads as decimal 10, "0*0" adds nothing, and both 0xffffffff
    // and -1 give -1 as int32_t.
    const Case good[] = {
        {"", {}},
        {"# only a comment\n\n", {}},
        {"16\n0x20*3\n  7 * 2  # held\n", {16, 32, 32, 32, 7, 7}},
        {"010\n0XfF\n0*0\n", {10, 255}},
        {"0xffffffff\n-1\n", {-1, -1}},
    };
    for (const Case& c : good) {
        std::vector<int32_t> words;
        std::string error;
        EXPECT_TRUE(ParseInputScript(c.text, words, error)) << c.text;
        EXPECT_EQ(words, c.words) << c.text;
    }
    // More words than a run has frames are refused before any is stored.
    const std::pair<const char*, const char*> bad[] = {
        {"abc\n", "line 1:"},
        {"5*\n", "line 1:"},
        {"*3\n", "line 1:"},
        {"0x\n", "line 1:"},
        {"1 2\n", "line 1:"},
        {"3*-1\n", "line 1:"},
        {"5*2*2\n", "line 1:"},
        {"0*100000001\n", "line 1:"},
        {"0*60000000\n# two halves\n0*40000001\n", "line 3: more than 100000000 words"},
    };
    for (const auto& [text, message] : bad) {
        std::vector<int32_t> words;
        std::string error;
        EXPECT_FALSE(ParseInputScript(text, words, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_EQ(words.capacity(), 0u) << text;
        std::vector<InputRun> runs;
        std::string runsError;
        EXPECT_FALSE(ParseInputRuns(text, runs, runsError)) << text;
        EXPECT_EQ(runsError, error);
    }
}

// The runs of a script are its lines' words and counts, the longest a run
// has counted and not stored.
TEST(RunnerArgs, InputScriptRuns)
{
    std::vector<InputRun> runs;
    std::string error;
    // The counts add up to 1 + 99999998 + 0 + 1 = 100000000, exactly the limit, so the script is
    // accepted; a count of zero still keeps its run.
    ASSERT_TRUE(ParseInputRuns("16\n# held\n0x20 * 99999998\n-1*0\n7\n", runs, error)) << error;
    const std::vector<InputRun> expected = {{16, 1}, {0x20, 99999998}, {-1, 0}, {7, 1}};
    EXPECT_EQ(runs, expected);
}
