#pragma once
// The analytics layer's implementation of the data layer's reports (core/AnalyticsReports.h),
// a static object of this layer; the start-up installs it (shell/InstallServices.cpp).
class AnalyticsReports;

AnalyticsReports& DataLayerReports();
