#pragma once
// The four step buttons of the window, and the names by which every front end knows them.

#include <array>
#include <string_view>

enum class Button { Scan, Parse, Compile, QuadFile };

struct ButtonName {
    Button button;
    std::string_view caption;  // as the button bar shows it
    std::string_view word;     // as quillonc's commands and the fuzzer name it
};

// ORDER BUTTONS: the button bar's order, left to right
inline constexpr std::array<ButtonName, 4> ButtonNames = {{
    {Button::Scan, "Scan", "scan"},
    {Button::Parse, "Parse", "parse"},
    {Button::Compile, "Compile", "compile"},
    {Button::QuadFile, "QuadFile", "quadfile"},
}};

constexpr const ButtonName& buttonName(Button button) {
    return ButtonNames[static_cast<std::size_t>(button)];
}
