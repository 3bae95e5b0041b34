#pragma once

// The one instance of T, built on first use (the language guards a function-local
// static against concurrent first calls) and destroyed at process exit, after
// main returns. A T with a private constructor befriends Singleton<T>.
template<typename T>
class Singleton
{
public:
	static T& Instance()
	{
		static T instance;
		return instance;
	}

	Singleton() = default;
	virtual ~Singleton() = default;
	Singleton(const Singleton&) = delete;
	Singleton& operator=(const Singleton&) = delete;
};
