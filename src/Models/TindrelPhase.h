#pragma once

/** Where the user is in the application's flow: the onboarding steps, then the dashboard. Never persisted. */
enum class TindrelPhase { welcome, features, name, curriculum, subjects, dashboard };
