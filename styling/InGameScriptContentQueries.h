#pragma once
// The styling screen's answers to the content loaders below it (content/StylingScreenQueries.h).
class StylingScreenQueries;

// The one answer; it reads InGameScript::instance.
StylingScreenQueries& InGameScriptContentQueries();
