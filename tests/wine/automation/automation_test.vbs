' SPDX-License-Identifier: MIT
' Mirvane.Evaluator from VBScript, as cscript runs it:
'
'   cscript //nologo TEST.vbs TEXTS VERSION
'
' where TEST.vbs is bits.vbs followed by this file (Wine's VBScript has no
' ExecuteGlobal to read one from the other), prints the bits of the value of
' each line of TEXTS that does not start with # (after "bits "), one a line,
' for the caller to compare with TovrelExpr's, then a line for each check and
' the count, and exits with the number of checks that failed.
' VERSION is the version that the library must give.
Dim passed, failed
passed = 0
failed = 0

Sub Check(name, condition)
  If condition Then
    passed = passed + 1
    WScript.Echo "PASS: " & name
  Else
    failed = failed + 1
    WScript.Echo "FAIL: " & name
  End If
End Sub

' The error that the last statement raised, as its number in hexadecimal
' and its description.
Function LastError()
  LastError = Hex(Err.Number) & " " & Err.Description
  Err.Clear
End Function

Sub PrintBitsOfTexts(evaluator, path)
  Dim file, text
  Set file = CreateObject("Scripting.FileSystemObject").OpenTextFile(path)
  Do Until file.AtEndOfStream
    text = file.ReadLine
    If Left(text, 1) <> "#" Then
      WScript.Echo "bits " & BitsOf(evaluator.Evaluate(text))
      evaluator.Expression = text
      Check "Value of """ & text & """ is Evaluate's", BitsOf(evaluator.Value) = BitsOf(evaluator.Evaluate(text))
    End If
  Loop
  file.Close
End Sub

Sub CheckFindings(evaluator)
  Dim findings, finding, seen
  Set findings = evaluator.Check("2^3 + x")
  Check "Check counts two findings", findings.Count = 2
  seen = ""
  For Each finding In findings
    seen = seen & finding.Kind & "@" & finding.Offset & "+" & finding.Length & " "
  Next
  Check "For Each gives each finding in order: " & seen, seen = "3@1+2 2@6+1 "
  Check "Item is the default member", findings(1).Offset = findings.Item(1).Offset
  Check "a description", findings(0).Description = "these characters after a number are dropped, up to the next operator"
  Check "a plain text has no finding", evaluator.Check("1 + 2*3").Count = 0
  Check "For Each over no finding", ForEachCount(evaluator.Check("1+2")) = 0
  ' Chr(233) is an e acute, two bytes of UTF-8 and one code unit; Wine's
  ' VBScript has no ChrW, so the JScript test takes the surrogate pairs.
  Check "offsets in UTF-16 code units", evaluator.Check(Chr(233) & "+x").Item(1).Offset = 2
  Check "a non-ASCII character is no number, and spans its one unit", _
    evaluator.Check("1+" & Chr(233)).Item(0).Length = 1
  Set findings = evaluator.Check("1+2" & Chr(0) & "x")
  Check "a NUL ends the text: one finding", findings.Count = 1
  Check "the NUL finding: kind 14, at the NUL, to the end", findings(0).Kind = 14 And findings(0).Offset = 3 And findings(0).Length = 2
  Check "what follows a NUL is not read", evaluator.Evaluate("2" & Chr(0) & "+3") = 2
End Sub

Function ForEachCount(findings)
  Dim finding
  ForEachCount = 0
  For Each finding In findings
    ForEachCount = ForEachCount + 1
  Next
End Function

Function ItemError(findings, index)
  On Error Resume Next
  Dim finding
  Set finding = findings(index)
  ItemError = LastError()
End Function

Function ItemCallError(findings, index)
  On Error Resume Next
  Dim finding
  Set finding = findings.Item(index)
  ItemCallError = LastError()
End Function

Function NoArgumentError(evaluator)
  On Error Resume Next
  Dim value
  value = evaluator.Evaluate()
  NoArgumentError = LastError()
End Function

Function TwoArgumentsError(evaluator)
  On Error Resume Next
  Dim value
  value = evaluator.Evaluate("1", "2")
  TwoArgumentsError = LastError()
End Function

Function ArgumentError(evaluator, argument)
  On Error Resume Next
  Dim value
  value = evaluator.Evaluate(argument)
  ArgumentError = LastError()
End Function

Function UnknownMemberError(evaluator)
  On Error Resume Next
  Dim value
  value = evaluator.Evaluated
  UnknownMemberError = LastError()
End Function

Function ReadOnlyError(evaluator)
  On Error Resume Next
  evaluator.Value = 2
  ReadOnlyError = LastError()
End Function

Sub CheckErrors(evaluator)
  Dim findings
  Set findings = evaluator.Check("2^3")
  Check "Item out of range: DISP_E_BADINDEX, with a description", _
    ItemError(findings, 1) = "8002000B there is no finding 1: the findings are numbered 0 to 0"
  Check "Item below 0: DISP_E_BADINDEX", Left(ItemCallError(findings, -1), 9) = "8002000B "
  Check "Item of a plain text's findings", _
    ItemError(evaluator.Check("1"), 0) = "8002000B there is no finding 0: the text is plain arithmetic"
  ' Windows gives type mismatch (13); Wine 8's DispInvoke gives E_FAIL.
  Check "an index that is no number is refused", ItemError(findings, "a") <> "0 "
  Check "too few arguments: 450", Left(NoArgumentError(evaluator), 4) = "1C2 "
  Check "too many arguments: 450", Left(TwoArgumentsError(evaluator), 4) = "1C2 "
  Check "an argument that is no text: type mismatch (13)", Left(ArgumentError(evaluator, Null), 2) = "D "
  Check "an unknown member: 438", Left(UnknownMemberError(evaluator), 4) = "1B6 "
  Check "a read-only property refuses a value", ReadOnlyError(evaluator) <> "0 "
  Check "Evaluate of a number: its text", evaluator.Evaluate(42) = 42
  Check "Evaluate of Empty: 0", evaluator.Evaluate(Empty) = 0
End Sub

Sub CheckStagedObject(evaluator)
  Dim infix, findings
  Check "a new object: no expression, value 0", evaluator.Expression = "" And evaluator.Value = 0
  evaluator.Expression = "1e-2"
  Check "Value", evaluator.Value = evaluator.Evaluate("1e-2")
  infix = evaluator.InfixText
  Check "InfixText", infix = "[0.01] - [2]"
  Check "PostfixText", evaluator.PostfixText = "[0.01] [2] -"
  Set findings = evaluator.Check(evaluator.Expression)
  evaluator.Expression = "2*(3+4)"
  Check "after Expression changed: the new value", evaluator.Value = 14
  Check "the new texts", evaluator.InfixText = "[2] * ( [3] + [4] )" And evaluator.PostfixText = "[2] [3] [4] + *"
  Check "a text taken before stays as it was", infix = "[0.01] - [2]"
  Check "findings taken before stay as they were", findings.Count = 1 And findings(0).Kind = 5
  Check "Expression reads back as it was put", evaluator.Expression = "2*(3+4)"
  evaluator.Expression = "1" & Chr(0) & "2"
  Check "with a NUL in it too", evaluator.Expression = "1" & Chr(0) & "2" And evaluator.Value = 1
  Check "Version", evaluator.Version = WScript.Arguments(1)
End Sub

Dim evaluator
Set evaluator = CreateObject("Mirvane.Evaluator")
PrintBitsOfTexts evaluator, WScript.Arguments(0)
CheckFindings evaluator
CheckErrors evaluator
CheckStagedObject CreateObject("Mirvane.Evaluator.1")
WScript.Echo passed & " passed, " & failed & " failed"
WScript.Quit failed
