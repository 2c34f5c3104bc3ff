#pragma once
// What the taxi and car-rental lists share to call a firm: the "tel:" address of a number written
// for people, and the call button's picture. Stateless; main thread for the picture.

#include "platform/ui/Image.h"

#include <memory>
#include <string>
#include <string_view>

class PhoneDialing {
public:
    PhoneDialing() = delete;

    // "tel:00" and the number with every "+" and every blank taken out: "+47 51 70 10 00 " gives
    // "tel:004751701000".
    static std::string telURL(std::string_view phone);

    // The call button's picture: a handset on a mint disc ("call_button").
    static std::shared_ptr<ui::Image> callPicture();
};
