/*
 * Resets the ground's records first, then each subsystem's own records, by calling one reset
 * function per subsystem in turn.
 */
#include "shell/programrecords.h"

#include "base/records.h"
#include "base/speech.h"
#include "exchange/fileexchange.h"
#include "lessonfiles/conversion.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/lessonmanager.h"
#include "study/studyrun.h"

void Program_ResetRecords()
{
    Records_Reset();
    Unit_ResetRecords();
    Conversion_ResetRecords();
    LessonManager_ResetRecords();
    Study_ResetRecords();
    Exchange_ResetRecords();
    Speech_ResetRecords();
}
