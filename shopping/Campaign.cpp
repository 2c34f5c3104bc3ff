/*
 * A missing open type counts as external; the comparison is exact.
 */
#include "shopping/Campaign.h"

bool Campaign::isExternalOpenType() const
{
    return !mOpenType || *mOpenType == "external";
}
