/*
 * Two fixed greys with equal channels, built anew on each call.
 */
#include "core/TableViewCellColors.h"

ui::Color TableViewCellColors::evenColor() { return ui::Color::rgb255(33, 33, 33); }
ui::Color TableViewCellColors::oddColor() { return ui::Color::rgb255(57, 57, 57); }
