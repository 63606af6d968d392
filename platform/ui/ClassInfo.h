#pragma once
// Class identity of components as data.
//
// Rules of the system's forms test a component's exact class name ("TSpeedButton", "TDBGrid")
// or its is-a relations ("a TCustomEdit"), with the class names of the platform the forms were
// designed on. Each component kind therefore declares one ClassInfo: its class name, its parent
// kind and the optional properties it has (read-only, checked). Walks over controls read these
// tables instead of testing C++ types, so a rule that names "TCheckBox" keeps excluding
// "TcxCheckBox" exactly as before.
//
// Class names compare without regard to case, as the platform's ClassNameIs and InheritsFrom do.

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// Optional properties a kind may have; Enabled, Visible, Caption and Text belong to every control.
enum class Property : std::uint32_t {
    ReadOnly = 1u << 0,
    Checked = 1u << 1,
};

constexpr std::uint32_t operator|(Property a, Property b) {
    return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b);
}

struct ClassInfo {
    std::string_view name;
    const ClassInfo* parent = nullptr;  // nullptr only for TObject
    std::uint32_t properties = 0;       // own properties; inherited ones come from the parents

    // True when `className` is this exact kind (case-insensitive).
    bool is(std::string_view className) const;
    // True when this kind is `className` or descends from it (case-insensitive).
    bool inheritsFrom(std::string_view className) const;
    // True when this kind or one of its parents declares `p`.
    bool hasProperty(Property p) const;
    // "TDBEdit < TCustomMaskEdit < ... < TObject", for messages and tests.
    std::string chain() const;
};

// Case-insensitive ASCII comparison of names (component and class names are ASCII identifiers).
bool sameName(std::string_view a, std::string_view b);

}  // namespace ui
