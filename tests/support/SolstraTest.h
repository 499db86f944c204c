#pragma once

#include "FixedClock.h"
#include "QtTestPrinters.h"
#include "RecordingDesktop.h"
#include "RecordingSystemLog.h"
#include "ScriptedDialogs.h"
#include "ServiceOverride.h"
#include "TestEnvironment.h"

#include "platform/SystemFolders.h"

#include <gtest/gtest.h>

#include <optional>

// The base of every test that runs program code: a fresh home (see TestEnvironment), the
// scripted dialogs, a clock pinned to pinnedNow(), a recording system log and desktop, and
// the real folders, which resolve inside that home. TearDown fails the test when a scripted
// answer was never used, then restores the services and the environment.
//
// A fixture that adds more (a database, a signed-in window) derives from this one, calls
// SolstraTest::SetUp() first and returns when HasFatalFailure(), and calls
// SolstraTest::TearDown() last.
class SolstraTest : public ::testing::Test {
public:
    // 2026-03-15 10:30:00, local time.
    static QDateTime pinnedNow();

protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedDialogs& scriptedDialogs() const { return dialogs_->standIn(); }
    FixedClock& clock() const { return clock_->standIn(); }
    RecordingSystemLog& systemLog() const { return systemLog_->standIn(); }
    RecordingDesktop& desktop() const { return desktop_->standIn(); }
    QString homePath() const { return environment_->homePath(); }
    // What the program said, less the notices that no printer took a printout: the tests' print
    // server is none unless a test starts one, and the printout tests read the PDF written instead.
    QStringList messagesBesidesNoPrinter() const;

private:
    std::optional<TestEnvironment> environment_;
    std::optional<ServiceOverride<platform::Dialogs, ScriptedDialogs>> dialogs_;
    std::optional<ServiceOverride<platform::Clock, FixedClock>> clock_;
    std::optional<ServiceOverride<platform::SystemLog, RecordingSystemLog>> systemLog_;
    std::optional<ServiceOverride<platform::Desktop, RecordingDesktop>> desktop_;
    std::optional<ServiceOverride<platform::Folders, platform::SystemFolders>> folders_;
};
