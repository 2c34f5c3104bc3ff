#pragma once
// Gives every graphic of a graphics layer that brings no symbol of its own one default symbol.
// Main thread only; shared by the layers that use it.

#include "platform/map/Symbol.h"

namespace map {

class SimpleRenderer {
public:
    explicit SimpleRenderer(SymbolRef symbol) : m_symbol(std::move(symbol)) {}

    const SymbolRef& symbol() const { return m_symbol; }
    void setSymbol(SymbolRef symbol) { m_symbol = std::move(symbol); }

private:
    SymbolRef m_symbol;
};

} // namespace map
