#pragma once
// Edit masks of data fields: "<picture>;<keep literals>;<blank>", as the platform's masked edits
// take them. In the picture '9' and '0' stand for a digit, 'L' and 'l' for a letter, 'A' and 'a'
// for a letter or digit, 'C' and 'c' for any character; any other character is a literal (a
// backslash makes the next one a literal). Only the picture shapes what is shown here.
//
// A field given an edit mask shows its stored text (the characters without the literals, as
// the mask's "0" keeps them) laid into the picture: "12345678901" with "999.999.999-99;0;_"
// shows "123.456.789-01". Positions the text does not fill show the blank character; characters
// past the picture are dropped. A null field shows "".

#include <string>
#include <string_view>

namespace data {
class Field;
}

namespace ui {

// The stored text laid into the mask's picture.
std::string applyEditMask(std::string_view mask, std::string_view stored);

// Makes `field` show its value through `mask` (display and edit text alike); an empty mask takes
// the mask off. Replaces the field's onGetText.
void setFieldEditMask(data::Field& field, const std::string& mask);

}  // namespace ui
