/*
 * Keeps one table pairing each format's name with its writer, so that lookup and the names listed
 * in messages cannot disagree.
 */
#include "grade_format.h"

#include "grade_writers.h"

namespace {

struct Format {
    std::string_view name;
    GradesWriter write;
};

constexpr Format Formats[] = {
    {"text", writeTextGrades}, {"junit", writeJunitGrades},
    {"tap", writeTapGrades},   {"gradescope", writeGradescopeGrades},
    {"csv", writeCsvGrades},
};

}  // namespace

GradesWriter gradesWriterNamed(std::string_view name) {
    for (const Format& format : Formats)
        if (format.name == name) return format.write;
    return nullptr;
}

std::string gradeFormatNames() {
    std::string names;
    // The separator goes in front of each name: none at 0, " or " before the last, giving "text,
    // junit, tap, gradescope or csv".
    for (std::size_t i = 0; i < std::size(Formats); ++i)
        names.append(i == 0                       ? ""
                     : i + 1 < std::size(Formats) ? ", "
                                                  : " or ")
            .append(Formats[i].name);
    return names;
}
