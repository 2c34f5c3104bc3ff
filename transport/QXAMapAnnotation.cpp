/*
 * Builds a pin whose coordinate stays fixed while its texts may change.
 */
#include "transport/QXAMapAnnotation.h"

QXAMapAnnotation::QXAMapAnnotation(map::Coordinate coordinate, std::string title, std::string subTitle)
    : m_coordinate(coordinate)
    , m_title(std::move(title))
    , m_subTitle(std::move(subTitle))
{
}
