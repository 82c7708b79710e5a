/*
 * Turns the next-state table into character classes and labelled edges. Codes with equal columns
 * are grouped and ordered first, then each reading state's targets are collected class by class.
 * Both results live in one object built on first use, which the public functions read, so class
 * indices agree between them.
 */
#include "automaton_graph.h"

#include <algorithm>
#include <array>
#include <map>

#include "next_state_table.h"
#include "scanner.h"

namespace {

std::size_t at(int index) { return static_cast<std::size_t>(index); }

bool all(const std::vector<int>& codes, bool (*test)(int)) {
    return std::all_of(codes.begin(), codes.end(), test);
}

bool isLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

// Control codes show in caret form: 26 + 64 is 'Z', so code 26 becomes "^Z".
std::string codeName(int c) {
    if (c < 32) return {'^', static_cast<char>(c + 64)};
    return std::string(1, static_cast<char>(c));
}

std::string className(const std::vector<int>& codes, bool isRest) {
    if (isRest) return "other";
    if (all(codes, isLetter)) return "letters";
    if (all(codes, isDigit)) return "digits";
    std::string name;
    for (int c : codes) name += (name.empty() ? "" : " ") + codeName(c);
    return name;
}

// The whole column is the map key, so codes that behave alike in every state meet in one group.
// Codes are added in ascending order, which makes front() the smallest. Also fills classOf with
// each code's class index.
std::vector<CharacterClass> deriveClasses(std::array<int, TableColumns>& classOf) {
    std::map<std::array<int, ScannerStates>, std::vector<int>> byColumn;
    for (int c = 0; c < TableColumns; ++c) {
        std::array<int, ScannerStates> column{};
        for (int s = 0; s < ScannerStates; ++s) column[at(s)] = NextStateTable[at(s)][at(c)];
        byColumn[column].push_back(c);
    }
    std::vector<std::vector<int>> groups;
    groups.reserve(byColumn.size());
    for (auto& [column, codes] : byColumn) groups.push_back(std::move(codes));
    auto isRest = [](const std::vector<int>& codes) {
        return std::find(codes.begin(), codes.end(), NeutralColumn) != codes.end();
    };
    // The group holding NeutralColumn must come last, because Derived takes the last index for it.
    // The smallest code breaks ties in size.
    std::stable_sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) {
        if (isRest(a) != isRest(b)) return isRest(b);
        if (a.size() != b.size()) return a.size() > b.size();
        return a.front() < b.front();
    });
    std::vector<CharacterClass> classes;
    for (const std::vector<int>& codes : groups) {
        for (int c : codes) classOf[at(c)] = static_cast<int>(classes.size());
        classes.push_back({className(codes, isRest(codes)), codes});
    }
    return classes;
}

struct Derived {
    // Must stay declared before classes, whose initializer fills it; the other way round, its own
    // {} would wipe the indices.
    std::array<int, TableColumns> classOf{};
    std::vector<CharacterClass> classes = deriveClasses(classOf);
    std::vector<AutomatonEdge> edges;

    Derived() {
        int rest = static_cast<int>(classes.size()) - 1;
        for (int s = 0; s < ScannerStates; ++s) {
            if (!acceptedClassName(s).empty()) continue;
            std::map<int, std::vector<int>> byTarget;
            // One code can stand for its class, since all its codes share a column.
            for (int k = 0; k <= rest; ++k)
                byTarget[nextState(s, classes[at(k)].codes.front())].push_back(k);
            for (auto& [to, ks] : byTarget) {
                // ks is ascending, so only its last entry can be the rest. From state 1, digits
                // lead back to 1 and everything else to 2, labelled "other".
                bool takesRest = ks.back() == rest;
                std::string label;
                for (int k : ks) label += (label.empty() ? "" : ", ") + classes[at(k)].name;
                edges.push_back({s, to, ks, takesRest ? "other" : label});
            }
        }
    }
};

const Derived& derived() {
    static const Derived d;
    return d;
}

}  // namespace

const std::vector<CharacterClass>& characterClasses() { return derived().classes; }

int characterClassOf(int code) {
    return derived().classOf[at(code < TableColumns ? code : NeutralColumn)];
}

const std::vector<AutomatonEdge>& automatonEdges() { return derived().edges; }
