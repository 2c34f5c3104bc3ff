/*
 * Turns a written phone number into a dialable address and fetches the call button's picture.
 */
#include "transport/PhoneDialing.h"

std::string PhoneDialing::telURL(std::string_view phone)
{
    std::string url = "tel:00";
    // Other characters pass through, so "51-70" keeps its hyphen.
    for (char c : phone)
        if (c != '+' && c != ' ')
            url += c;
    return url;
}

std::shared_ptr<ui::Image> PhoneDialing::callPicture()
{
    return ui::Image::imageNamed("call_button");
}
