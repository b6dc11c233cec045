#pragma once
// Carries the chapter chosen on the home screen into the run, and the last run's result back. Lives
// for the whole process and is not saved: a result not processed when the program ends is lost.
class ChapterData;

class CurrentChapterData {
  public:
    /// The chapter being played (a process-lifetime asset), or nullptr before the first choice.
    ChapterData* chapterData = nullptr;
    /// True when there is no unprocessed run result.
    bool skipAttamept = true;
    bool isVictory = false;
    int chapterIndex = 0;

    void ResetLastAttempt() {
        skipAttamept = true;
        isVictory = false;
    }
};
