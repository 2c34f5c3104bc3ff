#pragma once
// One frame of a flick through a list: 40 points further down (back to the top before the end),
// laid out and rendered as the screen would show it. Main thread only.

#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

namespace bench {

inline void flickFrame(ui::TableView& table, ui::Window& window, double& offset)
{
    offset += 40;
    if (offset + table.bounds().height() >= table.contentSize().height)
        offset = 0;
    table.setContentOffset({0, offset});
    window.layoutIfNeeded();
    auto frame = ui::Renderer::render(window);
    benchmark::DoNotOptimize(frame);
}

} // namespace bench
