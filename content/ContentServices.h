#pragma once
// The content layer's answers to the layers below it: the clock, text, language and bundle
// files of the data layer (core/DataServices.h), the fetched remote configuration
// (core/RemoteValues.h) and the day count and reachability analytics asks about
// (analytics/ContentQueries.h). The start-up installs them (shell/InstallServices.cpp).
class DataServices;
class RemoteValues;
class ContentQueries;

// The one implementation of each (static objects of this layer).
DataServices& ContentDataServices();
RemoteValues& RemoteConfigValues();
ContentQueries& ContentQueriesForAnalytics();
