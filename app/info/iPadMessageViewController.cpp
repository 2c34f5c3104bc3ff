/*
 * Passes the nib name to the base and keeps type and rectangle.
 */
#include "app/info/iPadMessageViewController.h"

iPadMessageViewController::iPadMessageViewController(std::string nibName, std::string type, ui::Rect button)
    : iPadBaseViewController(std::move(nibName))
    , m_type(std::move(type))
    , m_rect(button)
{
}
