' SPDX-License-Identifier: MIT
' Evaluates an expression with Mirvane.Evaluator from VBScript: prints its
' infix text, its postfix text, its value and what the check finds in it.
'
'   cscript //nologo evaluate.vbs [EXPRESSION]
'
' MirvaneAutomation.dll of the script host's bitness must be registered:
' regsvr32 MirvaneAutomation.dll, or regsvr32 /n /i:user MirvaneAutomation.dll.
Option Explicit

Dim evaluator, text, finding
Set evaluator = CreateObject("Mirvane.Evaluator")
text = "2^3 + x"
If WScript.Arguments.Count > 0 Then text = WScript.Arguments(0)

evaluator.Expression = text
WScript.Echo "infix:   " & evaluator.InfixText
WScript.Echo "postfix: " & evaluator.PostfixText
WScript.Echo "value:   " & evaluator.Value
For Each finding In evaluator.Check(text)
  WScript.Echo "at " & finding.Offset & ", " & finding.Length & " long: " & finding.Description
Next
