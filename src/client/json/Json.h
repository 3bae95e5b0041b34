#pragma once

// The whole JSON kit: document model, reader and writer.
#include "client/json/Elements.h"
#include "client/json/Reader.h"
#include "client/json/Writer.h"
