/*
 * Builds the tests in stages: the folder's listing gives the names, the sorted list is filled with
 * each expected output and optional input, and the optional points file then changes the default
 * of 1 point. The points come last because readPoints looks its names up in the finished list. The
 * first fault ends the work with nullopt and a message in error, so a caller gets all the tests or
 * none.
 */
#include "test_cases.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "quoted_input.h"

namespace fs = std::filesystem;

namespace {

// Closes the file on each return path of fileBytes; unique_ptr does not call it for a null
// pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The file's bytes, or nullopt with the system's reason.
std::optional<std::string> fileBytes(const fs::path& path, std::string& reason) {
    std::error_code fault;
    // Tested before opening, because fopen on a named pipe can wait for a writer.
    if (!fs::is_regular_file(path, fault)) {
        reason = fault ? fault.message() : "it is not a regular file";
        return std::nullopt;
    }
    // Cleared so that a reason given below does not come from some earlier call.
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    // fread gives 0 at the end of the file and on an error alike; ferror below tells them apart.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
        bytes.append(buffer, got);
    if (std::ferror(file.get())) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    return bytes;
}

std::optional<int> pointsValue(const std::string& text) {
    int value = 0;
    // from_chars skips no blanks and stops at the first character that does not fit: "12x" leaves
    // end at the "x" and is refused by the second test. A number too large for int sets fault.
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > MaxTestPoints)
        return std::nullopt;
    return value;
}

// Gives each test named in the points file its points; false with error naming the line.
bool readPoints(const std::string& text, const std::string& shownPath, std::vector<TestCase>& tests,
                std::string& error) {
    std::map<std::string, int, std::less<>> givenAt;  // test name -> its line
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Reading words would skip the CR as a blank, but the message below quotes the whole line.
        if (line.ends_with('\r')) line.pop_back();  // a file saved with CR LF
        std::istringstream words(line);
        std::string name, points, more;
        if (!(words >> name)) continue;  // a blank line
        std::string where = shownPath + ":" + std::to_string(number) + ": ";
        // Exactly two words pass: "sum 5" does, "sum" and "sum 5 6" do not.
        if (!(words >> points) || (words >> more)) {
            error = where + quotedInput(line, '\'') + " is not a line NAME POINTS";
            return false;
        }
        auto test = std::find_if(tests.begin(), tests.end(),
                                 [&name](const TestCase& t) { return t.name == name; });
        if (test == tests.end()) {
            error = where + "no test is named " + quotedInput(name, '\'') + " (there is no " +
                    shownInput(name) + ".ans)";
            return false;
        }
        // A second line for a test is an error and does not replace the first, whose number is
        // kept for the message.
        if (auto earlier = givenAt.find(name); earlier != givenAt.end()) {
            error = where + quotedInput(name, '\'') + " has its points on line " +
                    std::to_string(earlier->second) + " already";
            return false;
        }
        std::optional<int> value = pointsValue(points);
        if (!value) {
            error = where + "the points of " + quotedInput(name, '\'') +
                    " must be a whole number from 0 to " + std::to_string(MaxTestPoints) +
                    ", not " + quotedInput(points, '\'');
            return false;
        }
        givenAt.emplace(name, number);
        test->points = *value;
    }
    return true;
}

}  // namespace

std::optional<std::vector<TestCase>> readTestCases(const std::string& folder, std::string& error) {
    std::vector<TestCase> tests;
    std::error_code fault;
    fs::directory_iterator entries(folder, fault);
    for (; !fault && entries != fs::directory_iterator(); entries.increment(fault)) {
        std::string file = entries->path().filename().string();
        // A file called just ".ans" is passed over, as its test would have no name.
        if (file.size() > 4 && file.ends_with(".ans"))
            tests.push_back({file.substr(0, file.size() - 4), {}, {}, 1});
    }
    if (fault) {
        error = "cannot read the tests folder " + folder + ": " + fault.message();
        return std::nullopt;
    }
    if (tests.empty()) {
        error = "the tests folder " + folder + " holds no .ans file (one NAME.ans for each test)";
        return std::nullopt;
    }
    std::sort(tests.begin(), tests.end(),
              [](const TestCase& a, const TestCase& b) { return a.name < b.name; });
    std::string reason;
    for (TestCase& test : tests) {
        fs::path ans = fs::path(folder) / (test.name + ".ans");
        std::optional<std::string> expected = fileBytes(ans, reason);
        if (!expected) {
            error = "cannot read " + ans.string() + ": " + reason;
            return std::nullopt;
        }
        test.expected = std::move(*expected);
        fs::path in = fs::path(folder) / (test.name + ".in");
        // symlink_status looks at the link itself, so a NAME.in that is a dangling link counts as
        // present and is reported as unreadable, not taken for a test without input.
        if (!fs::exists(fs::symlink_status(in))) continue;
        std::optional<std::string> input = fileBytes(in, reason);
        if (!input) {
            error = "cannot read " + in.string() + ": " + reason;
            return std::nullopt;
        }
        test.input = std::move(*input);
    }
    fs::path points = fs::path(folder) / "points";
    // Without a points file the tests keep the 1 point they were created with.
    if (!fs::exists(fs::symlink_status(points))) return tests;
    std::optional<std::string> text = fileBytes(points, reason);
    if (!text) {
        error = "cannot read " + points.string() + ": " + reason;
        return std::nullopt;
    }
    if (!readPoints(*text, points.string(), tests, error)) return std::nullopt;
    return tests;
}
