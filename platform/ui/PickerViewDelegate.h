#pragma once
// What a picker wheel asks of its delegate (row titles and sizes) and tells it (a row chosen by the
// user). Every method is optional. Called on the main thread. The platform's selectors all begin
// with "pickerView:", so each method is named after its own part of the selector.

#include <string>

namespace ui {

class PickerView;

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::string titleForRow(PickerView* pickerView, int row, int component) { return {}; }
    // After the user turned or tapped the wheel; selectRow() from code does not call it.
    virtual void didSelectRow(PickerView* pickerView, int row, int component) {}
    // A negative answer lets the picker share its width evenly / use its standard row height.
    virtual double widthForComponent(PickerView* pickerView, int component) { return -1; }
    virtual double rowHeightForComponent(PickerView* pickerView, int component) { return -1; }
};

} // namespace ui
