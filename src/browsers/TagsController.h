#pragma once

#include <string>

class ControllerCallback;
class SaveInfo;
class TagsModel;
class TagsView;

// The tag editor for the game screen's online save, edited in place.
class TagsController
{
	ControllerCallback* callback; // owned; may be null
	TagsView* tagsView;           // owned
	TagsModel* tagsModel;         // owned

public:
	bool HasExited = false;

	TagsController(ControllerCallback* callback, SaveInfo* save);
	virtual ~TagsController();
	// TagsModelException passes through.
	void AddTag(const std::string& tag);
	void RemoveTag(const std::string& tag);
	SaveInfo* GetSave() const;
	TagsView* GetView() const { return tagsView; }
	void Exit();
};
