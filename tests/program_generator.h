/*
 * Turns a seed into random source text for tests. The constructor gathers from the parse table the
 * productions each nonterminal can use; program() then expands PROGRAM recursively into a token
 * list and joins the tokens into text, losing or repeating a few. The random engine runs on from
 * one call to the next, so successive programs differ, and repeating one means repeating the seed
 * and the calls before it.
 */
#pragma once
// Programs for the property tests, generated from the grammar tables.

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "grammar_tables.h"

// A program of the source language built from the grammar tables: each nonterminal expanded
// by one of the productions its row of the parse table names, the shortest once the budget is
// spent. Some tokens are then dropped or doubled, so that runs fail as well as succeed.
class ProgramGenerator {
public:
    explicit ProgramGenerator(unsigned seed) : random_(seed) {
        for (int n = 1; n <= NonterminalCount; ++n)
            for (int t = 1; t <= TerminalCount; ++t) {
                // Rows and columns count from 1, and a 0 entry means no production for that pair.
                int p = ParseTable[static_cast<std::size_t>(n)][static_cast<std::size_t>(t)];
                auto& list = choices_[static_cast<std::size_t>(n)];
                // A production often fills several columns; listing it once keeps the choice even.
                if (p && std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
            }
    }

    std::string program() {
        tokens_.clear();
        // Between 10 and 69 expansions choose freely.
        budget_ = 10 + pick(60);
        expand("PROGRAM");
        std::string text;
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            // Of 40 equally likely values, 0 drops the token and 1 doubles it.
            int mutation = pick(40);
            if (mutation == 0) continue;
            std::string token = tokens_[i] + (mutation == 1 ? " " + tokens_[i] : "");
            text += token + (pick(6) == 0 ? "\r\n" : " ");
        }
        return text;
    }

private:
    // Both ends are included, hence n - 1; n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    static int nonterminalsIn(std::string_view side) {
        int count = 0;
        for (std::size_t at = 0; at < side.size();) {
            // After the last word find() gives npos, which min() cuts to the end of the text.
            std::size_t end = std::min(side.find(' ', at), side.size());
            if (symbolKind(side.substr(at, end - at)) == SymbolKind::Nonterminal) ++count;
            at = end + 1;
        }
        return count;
    }

    void expand(std::string_view symbol) {
        const auto& list = choices_[static_cast<std::size_t>(nonterminalIndex(symbol))];
        int production = list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))];
        // The budget stays negative once spent, so every later expansion also takes a production
        // with the fewest nonterminals, steering the recursion to an end. On a tie the random pick
        // stands.
        if (--budget_ < 0)
            for (int p : list)
                if (nonterminalsIn(Productions[static_cast<std::size_t>(p)]) <
                    nonterminalsIn(Productions[static_cast<std::size_t>(production)]))
                    production = p;
        std::string_view side = Productions[static_cast<std::size_t>(production)];
        for (std::size_t at = 0; at < side.size();) {
            std::size_t end = std::min(side.find(' ', at), side.size());
            std::string_view word = side.substr(at, end - at);
            // Must come before the continue below, or a skipped word would be read forever.
            at = end + 1;
            if (word.empty() || word == "Epsilon" || word[0] == '{') continue;
            if (symbolKind(word) == SymbolKind::Nonterminal)
                expand(word);
            else
                tokens_.push_back(lexemeFor(word));
        }
    }

    // Token classes get a sample spelling, from small sets so that names recur; other terminals
    // stand for themselves.
    std::string lexemeFor(std::string_view terminal) {
        static const char* const names[] = {"a", "b", "x", "count"};
        static const char* const relops[] = {"<", ">", "=", "<=", "<>"};
        if (terminal == "_identifier") return names[pick(4)];
        if (terminal == "_number") return std::to_string(pick(12));
        if (terminal == "_string") return "'hi'";
        if (terminal == "_relop") return relops[pick(5)];
        return std::string(terminal);
    }

    std::mt19937 random_;
    // One extra slot, as index 0 is unused.
    std::array<std::vector<int>, NonterminalCount + 1> choices_;
    std::vector<std::string> tokens_;
    int budget_ = 0;
};
