#pragma once
// What a text field asks and tells its delegate; every method is optional (the defaults allow).
// Called on the main thread.

#include "platform/ui/Range.h"

#include <string>

namespace ui {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(TextField* textField) { return true; }
    virtual void textFieldDidBeginEditing(TextField* textField) {}
    virtual bool textFieldShouldEndEditing(TextField* textField) { return true; }
    virtual void textFieldDidEndEditing(TextField* textField) {}
    // Before each edit: the byte range of the text replaced and what replaces it; false refuses it.
    virtual bool textField(TextField* textField, Range range, const std::string& replacementString) { return true; }
    virtual bool textFieldShouldClear(TextField* textField) { return true; }
    // The return key; the field itself does nothing more unless it has targets for
    // ControlEventEditingDidEndOnExit, which then end editing.
    virtual bool textFieldShouldReturn(TextField* textField) { return true; }
};

} // namespace ui
