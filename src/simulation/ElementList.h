#pragma once

#include <vector>

#include "simulation/Element.h"

// The built-in element records in id order (entry k is element id k, 175 entries).
// The order is part of the save format. Every call builds a fresh list.
std::vector<Element> make_element_list();
