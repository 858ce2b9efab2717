// SPDX-License-Identifier: MIT
// Evaluates an expression with Mirvane.Evaluator from JScript: prints its
// infix text, its postfix text, its value and what the check finds in it.
//
//   cscript //nologo evaluate.js [EXPRESSION]
//
// MirvaneAutomation.dll of the script host's bitness must be registered:
// regsvr32 MirvaneAutomation.dll, or regsvr32 /n /i:user MirvaneAutomation.dll.
var evaluator = new ActiveXObject("Mirvane.Evaluator");
var text = WScript.Arguments.length > 0 ? WScript.Arguments(0) : "2^3 + x";

evaluator.Expression = text;
WScript.Echo("infix:   " + evaluator.InfixText);
WScript.Echo("postfix: " + evaluator.PostfixText);
WScript.Echo("value:   " + evaluator.Value);
for (var e = new Enumerator(evaluator.Check(text)); !e.atEnd(); e.moveNext()) {
  var finding = e.item();
  WScript.Echo("at " + finding.Offset + ", " + finding.Length + " long: " + finding.Description);
}
