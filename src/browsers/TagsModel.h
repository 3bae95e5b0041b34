#pragma once

#include <string>
#include <vector>

class SaveInfo;
class TagsView;

// Why a tag could not be added or removed.
class TagsModelException
{
	std::string message;

public:
	explicit TagsModelException(std::string message) : message(std::move(message)) {}
	const std::string& Message() const { return message; }
};

// The tags of one online save; each change is one blocking request whose answer
// replaces the save's tag list in place.
class TagsModel
{
	SaveInfo* save = nullptr;         // not owned; null: nothing to edit
	std::vector<TagsView*> observers; // not owned

public:
	// Longest tag text sent.
	static constexpr size_t MaxTagLength = 64;

	virtual ~TagsModel() = default;
	void AddObserver(TagsView* view);
	void SetSave(SaveInfo* newSave);
	SaveInfo* GetSave() const { return save; }
	// TagsModelException with the server's reason when refused.
	void AddTag(const std::string& tag);
	void RemoveTag(const std::string& tag);

private:
	void Change(const std::string& tag, bool add);
	void NotifyTagsChanged();
};
