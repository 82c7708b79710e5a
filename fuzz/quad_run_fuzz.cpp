// libFuzzer target: arbitrary bytes as a quad file and as the standard input of its run. The
// first two bytes say where the file ends and the input begins. The file is written and read
// back as quillonc run reads it, then parsed; a program that parses runs on the
// input for a bounded number of steps. Nothing may crash, and every way a run ends must name
// a quad that exists (or the one just past the last) and say why.

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "quad_file_reader.h"
#include "quad_machine.h"
#include "quad_program.h"

namespace {

constexpr long long FuzzMaxSteps = 20'000;

[[noreturn]] void fail(std::string_view what) {
    std::fprintf(stderr, "quad_run_fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

void require(bool holds, std::string_view what) {
    if (!holds) fail(what);
}

// A file in memory, a plain file to the reader: no leftover on the disk when a fork of the
// fuzzer is killed.
const std::string& scratchFile() {
    static const std::string path = [] {
        int fd = memfd_create("quad_run_fuzz", 0);
        require(fd >= 0, "cannot create the scratch file");
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

// The file as quillonc run would get it; false when the reader refuses it, as it must a line
// past its bound.
bool readBack(std::string_view bytes, std::string& text) {
    std::FILE* file = std::fopen(scratchFile().c_str(), "wb");
    require(file != nullptr, "cannot open the scratch file");
    require(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(), "cannot write it");
    require(std::fclose(file) == 0, "cannot close it");
    auto read = readQuadFile(scratchFile());
    require(!std::holds_alternative<QuadFileUnreadable>(read), "a plain file read as unreadable");
    if (const auto* tooBig = std::get_if<QuadFileTooBig>(&read)) {
        require(tooBig->line > 0 && !tooBig->reason.empty(), "a refusal without its line");
        return false;
    }
    text = std::get<std::string>(read);
    require(text == bytes, "the reader changed the bytes");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::size_t split = (data[0] | static_cast<std::size_t>(data[1]) << 8) % (bytes.size() + 1);
    std::string text;
    if (!readBack(bytes.substr(0, split), text)) return 0;

    auto parsed = parseQuadProgram(text);
    if (const auto* wrong = std::get_if<QuadFileError>(&parsed)) {
        require(wrong->line >= 1 && !wrong->reason.empty(), "a malformed file without its place");
        return 0;
    }
    const QuadProgram& program = std::get<QuadProgram>(parsed);
    std::istringstream in{std::string(bytes.substr(split))};
    std::ostringstream out;
    RunResult result = runQuadProgram(program, in, out, {FuzzMaxSteps, nullptr});
    auto quads = static_cast<int>(program.quads.size());
    if (result.end == RunEnd::Ended) {
        require(result.quad == -1 && result.message.empty(), "an ended run with a fault");
    } else {
        require(result.quad >= 0 && result.quad <= quads, "a fault at a quad that is not there");
        require(!result.message.empty(), "a fault without its reason");
    }
    return 0;
}
