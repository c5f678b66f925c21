#pragma once
// The report legend: the action symbols with their names and the attribute letters.
class QTreeWidget;
class cCommandBars;

// The legend pane's heading: the bar set's menu bar holding one label, "REPORTLEGENDE".
void Init_ToolbarReportlegende(cCommandBars& set);

// Empties the tree and fills it. A tree named "tvwReport" (the program options' action list)
// gets the 26 action rows at the top level, always in their actions' colours and fonts; any
// other tree gets the section "SYMBOLE" with the action rows (coloured when the report is) and
// the section "ATTRIBUTE" with the attribute letters. An action row keeps its code in the role
// Qt::UserRole of column 0.
void Init_Reportlegende(QTreeWidget* tvwRep);
