#pragma once

#include "client/Client.h"

#include <functional>
#include <vector>

class Task;

// The four background jobs over the selected saves of the search screen.
enum class BulkAction
{
	Remove,      // "Removing saves": DeleteSave
	Unpublish,   // "Unpublishing saves": UnpublishSave
	Favourite,   // "Favouring saves": FavouriteSave(id, true)
	Unfavourite, // "Unfavouring saves": FavouriteSave(id, false)
};

// Sends one save's request; by default the program Client's request for the action.
using BulkSender = std::function<RequestStatus(int saveID)>;

// A new task sending the action's request for every save in turn; the caller owns it.
Task* NewBulkSavesTask(BulkAction action, std::vector<int> saves, BulkSender send = {});
