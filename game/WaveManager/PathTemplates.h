#pragma once
// The templates a chapter's waves are copied from, built from the chapter file's definitions: a path
// segment (PathData with its curve, pointer volume, stations, blocking buildings and hostage spawners)
// and a camera-angle set. The definitions are shared with the templates and live as long as they do.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "engine/path/BezierPath.h"
#include "game/ChapterData/LevelDefinition.h"

/// The curve of `definition`: its explicit control points when given, else the smooth curve through
/// its anchors. `where` names the source in the message.
engine::Result<engine::BezierPath> BuildPathCurve(const PathSegmentDefinition& definition,
                                                  std::string_view where);

/// A path segment template; `definition` must have passed BuildPathCurve.
engine::Prefab MakePathTemplate(std::shared_ptr<const PathSegmentDefinition> definition);
engine::Prefab MakeCameraAngleTemplate(std::string name, std::vector<CameraOffsetChangeData> changes);
