#pragma once
// The pin of the parked car's saved position on the reminder's map: a fixed coordinate with a title
// and a subtitle (copies of the texts given). Main thread only; shared with the map that shows it.

#include "platform/map/Annotation.h"

#include <string>

class QXAMapAnnotation : public map::Annotation {
public:
    QXAMapAnnotation(map::Coordinate coordinate, std::string title, std::string subTitle);

    map::Coordinate coordinate() const override { return m_coordinate; }
    std::string title() const override { return m_title; }
    std::string subtitle() const override { return m_subTitle; }

    const std::string& subTitle() const { return m_subTitle; }
    void setTitle(std::string title) { m_title = std::move(title); }
    void setSubTitle(std::string subTitle) { m_subTitle = std::move(subTitle); }

private:
    const map::Coordinate m_coordinate;
    std::string m_title;
    std::string m_subTitle;
};
