#pragma once

#include <string>

#include "ui/Point.h"

// Type codes of console values; the codes are fixed.
enum ValueType
{
	TypeNumber = 0,
	TypePoint = 1,
	TypeString = 2,
	TypeNull = 3,
	TypeFunction = 4, // command words: classified, never stored
};

// The failure a console command reports; its message is the line's result text.
class GeneralException
{
protected:
	std::string message;

public:
	explicit GeneralException(std::string message) : message(std::move(message)) {}
	std::string GetMessage() const { return message; }
};

// A conversion between value types that does not exist.
class InvalidConversionException : public GeneralException
{
	ValueType fromType;
	ValueType toType;

public:
	InvalidConversionException(ValueType from, ValueType to);
};

class NumberType;
class StringType;
class PointType;

// One value of the console language: a number, a point, a text or nothing. A value owns its
// payload; copies never share one.
class AnyType
{
protected:
	ValueType type;
	int number = 0;        // TypeNumber
	ui::Point point{0, 0}; // TypePoint
	std::string text;      // TypeString

public:
	explicit AnyType(ValueType type) : type(type) {}
	ValueType GetType() const { return type; }
	static std::string TypeName(ValueType type);
	std::string TypeName() const { return TypeName(type); }
	// Each throws InvalidConversionException when the value has no such form; a text is never
	// parsed (every word that looks like a number or a point is one already).
	NumberType ToNumber() const;
	StringType ToString() const;
	PointType ToPoint() const;
};

class NumberType : public AnyType
{
public:
	explicit NumberType(int value);
	int Value() const { return number; }
};

class StringType : public AnyType
{
public:
	explicit StringType(std::string value);
	std::string Value() const { return text; }
};

class PointType : public AnyType
{
public:
	PointType(int x, int y);
	explicit PointType(ui::Point value);
	ui::Point Value() const { return point; }
};
