/*
 * Gives typed access to the attributes and relations that the store keeps by name. Hours and
 * products follow one pattern: the list forms call the single-object forms, which pass the
 * relation's name to the base class, so a relation is changed in one place only.
 */
#include "core/Shop.h"

#include "core/CoreDataUtils.h"
#include "core/Openhour_Shop.h"
#include "core/Product_Shop.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

std::optional<std::int64_t> Shop::number(std::string_view attribute) const
{
    const foundation::Value& stored = value(attribute);
    // Tests for null before converting, so that an empty attribute stays distinct from a stored 0.
    if (stored.isNull())
        return std::nullopt;
    return stored.integerValue();
}

std::vector<std::shared_ptr<Openhour_Shop>> Shop::openhour()
{
    return CoreDataUtils::as<Openhour_Shop>(related("openhour"));
}

void Shop::addOpenhourObject(const std::shared_ptr<Openhour_Shop>& hour)
{
    addRelated("openhour", hour);
}

void Shop::removeOpenhourObject(const std::shared_ptr<Openhour_Shop>& hour)
{
    removeRelated("openhour", hour);
}

void Shop::addOpenhour(const std::vector<std::shared_ptr<Openhour_Shop>>& hours)
{
    for (const auto& hour : hours)
        addOpenhourObject(hour);
}

void Shop::removeOpenhour(const std::vector<std::shared_ptr<Openhour_Shop>>& hours)
{
    for (const auto& hour : hours)
        removeOpenhourObject(hour);
}

std::vector<std::shared_ptr<Product_Shop>> Shop::product()
{
    return CoreDataUtils::as<Product_Shop>(related("product"));
}

void Shop::addProductObject(const std::shared_ptr<Product_Shop>& item)
{
    addRelated("product", item);
}

void Shop::removeProductObject(const std::shared_ptr<Product_Shop>& item)
{
    removeRelated("product", item);
}

void Shop::addProduct(const std::vector<std::shared_ptr<Product_Shop>>& items)
{
    for (const auto& item : items)
        addProductObject(item);
}

void Shop::removeProduct(const std::vector<std::shared_ptr<Product_Shop>>& items)
{
    for (const auto& item : items)
        removeProductObject(item);
}

int Shop::compare(const Shop& other) const
{
    // Full case folding, so "ærlig" and "Ærlig" are one name, as the shop lists' Norwegian names need.
    auto folded = [](const std::string& text) { return icu::UnicodeString::fromUTF8(text); };
    // Folded texts are compared by code value, not by a language's alphabet: "å" (U+00E5) comes
    // before "æ" (U+00E6). The result is 0 for names that differ only in case.
    return folded(name()).caseCompare(folded(other.name()), U_FOLD_CASE_DEFAULT);
}
