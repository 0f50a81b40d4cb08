#pragma once

/** The sections of the main interface. Never persisted. */
enum class MainTab { home, tasks, create, courses, ai, search, profile };
