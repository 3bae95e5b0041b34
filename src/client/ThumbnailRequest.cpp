/*
 * Holds the process-wide broker pointer, null until set and not owned.
 */
#include "client/ThumbnailRequest.h"

namespace
{
ThumbnailRequests* current = nullptr;
}

ThumbnailRequests* GetThumbnailRequests()
{
	return current;
}

void SetThumbnailRequests(ThumbnailRequests* requests)
{
	current = requests;
}
