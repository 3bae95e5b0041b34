#pragma once

#include <cstdint>
#include <exception>
#include <string>

// Failures of the image machine; every one is a RuntimeException.
namespace vm
{
class RuntimeException : public std::exception
{
public:
	RuntimeException() = default;
	explicit RuntimeException(std::string message) : message(std::move(message)) {}
	const char* what() const noexcept override
	{
		return message.empty() ? "VirtualMachine runtime exception" : message.c_str();
	}

private:
	std::string message; // empty: the generic text
};

// The image is not one this machine runs.
class InvalidProgramException : public RuntimeException
{
public:
	InvalidProgramException() : RuntimeException("Could not load program") {}
};

class OutOfMemoryException : public RuntimeException
{
public:
	OutOfMemoryException() : RuntimeException("VirtualMachine Out of memory") {}
};

class StackUnderflowException : public RuntimeException
{
public:
	StackUnderflowException() : RuntimeException("VirtualMachine Stack underflow") {}
};

class StackOverflowException : public RuntimeException
{
public:
	StackOverflowException() : RuntimeException("VirtualMachine Stack overflow") {}
};

// A load, store or copy outside the image; address 0 when no single address is to blame.
class AccessViolationException : public RuntimeException
{
public:
	explicit AccessViolationException(int64_t address) :
		RuntimeException(address ? "VirtualMachine Access violation at " + std::to_string(address)
								 : "VirtualMachine Access violation")
	{
	}
};

class JITException : public RuntimeException
{
public:
	explicit JITException(std::string message) : RuntimeException(std::move(message)) {}
};
}
