#pragma once

// The exit codes of the tools, so that a script reads them alike.
namespace ExitCode
{
constexpr int success = 0;
constexpr int failed = 1;     // the task failed: no keyboard, no answer, a file that could not be read or written
constexpr int usageError = 2; // the command line is wrong: nothing was done
} // namespace ExitCode
